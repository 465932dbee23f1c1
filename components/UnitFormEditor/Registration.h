#pragma once

/// Fills the current page-component library with its kinds, and registers the report macro "FormPrinter" and the
/// script command "Script.Print", which print a page document that the form holds.
void RegisterReportMacros();
