// A network source that opens a window: widgets belong to the folders with windows.
#include <QString>
#include <QMessageBox>
