// The about box: product name, e-mail and home-page links.
#include "extras/about_dialog.h"

#include "app/main_window.h"

TAboutBox::TAboutBox(TForm1 &form) : QDialog(&form), form_(form)
{
}
