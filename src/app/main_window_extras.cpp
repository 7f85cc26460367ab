// The main window's about box, help, web links and first-run sequence.
#include "app/main_window.h"

void TForm1::connectExtrasHandlers() {}
void TForm1::N15Click() {}
void TForm1::N14Click() {}
void TForm1::N12Click() {}
void TForm1::PopupMenu2Click(int) {}
void TForm1::Label19Click() {}
void TForm1::Licenze1Click() {}
void TForm1::runFirstRunSequence() {}
