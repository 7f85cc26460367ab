// The main window's forecast, Options dialog and import.
#include "app/main_window.h"

void TForm1::connectForecastHandlers() {}
void TForm1::Button14Click() {}
void TForm1::All1Click() {}
void TForm1::General1Click() {}
void TForm1::Statistics2Click() {}
void TForm1::Import1Click() {}
bool TForm1::saveSettingsOnExit() const { return true; }
