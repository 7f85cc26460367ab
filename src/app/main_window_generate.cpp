// The main window's generators: random generation, digit filters and personal numbers.
#include "app/main_window.h"

void TForm1::connectGenerateHandlers() {}
void TForm1::Button2Click() {}
void TForm1::Button3Click() {}
void TForm1::Button4Click() {}
void TForm1::Button5Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::CheckBoxMinus0Click() {}
void TForm1::Button8Click() {}
