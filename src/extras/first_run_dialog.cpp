// The first-run dialog: the agreement text and the desktop shortcut box.
#include "extras/first_run_dialog.h"

#include "app/main_window.h"

TOKBottomDlg1::TOKBottomDlg1(TForm1 &form) : QDialog(&form), form_(form)
{
}
