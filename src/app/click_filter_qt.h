// Clicks on widgets that have no click signal of their own: link labels and status panels.
#pragma once
#include <functional>

class QWidget;

// Calls `handler` when a left press on `widget` is released over it.
void onLeftClick(QWidget *widget, std::function<void()> handler);
