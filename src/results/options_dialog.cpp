// The Options dialog: forecast algorithm, show-on-forecast box and the two exit settings.
#include "results/options_dialog.h"

#include "app/main_window.h"

TOptions_OKBottomDlg3::TOptions_OKBottomDlg3(TForm1 &form) : QDialog(&form), form_(form)
{
}
