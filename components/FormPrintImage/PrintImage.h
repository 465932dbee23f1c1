#pragma once

class QWidget;
class TNameValueList;
class TPrintablePicture;

/// The picture print dialog, driven by a print settings list ("Mode", "MultiPage", "MaxPages", "CurrPage", "FirstPage",
/// "LastPage", "AdjustMode", "SizeMode", "ZoomFactor", "CurrPrintJob"). In "QueryInfo" mode it refills the list and
/// prints nothing itself; in "PrintNoPrompt" mode it prints at once, without a dialog. False when the dialog was
/// cancelled.
bool ExecutePrintImage(const TPrintablePicture& picture, TNameValueList& settings, QWidget* parent = nullptr);
