#pragma once

class TElementTypes;

/// The elements "DataFormGrid" and "Chart".
void RegisterDataGridElements(TElementTypes& types);

/// The macros and script commands that drive a grid, and fill a chart from one.
void RegisterDataGridMacros();
