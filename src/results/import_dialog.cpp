// The import dialog: past draws from a text file of one draw per line.
#include "results/import_dialog.h"

#include "app/main_window.h"

TImportOKBottomDlg3::TImportOKBottomDlg3(TForm1 &form) : QDialog(&form), form_(form)
{
}
