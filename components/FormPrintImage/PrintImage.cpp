#include "components/FormPrintImage/PrintImage.h"

#include "components/FormPrintImage/TFrmPrintImage.h"

bool ExecutePrintImage(const TPrintablePicture& picture, TNameValueList& settings, QWidget* parent) {
    TFrmPrintImage dialog(picture, parent);
    return dialog.Execute(settings);
}
