#pragma once

#include "components/UnitFormEditor/TPageComp.h"

/// A filled and outlined rectangle: "Brush", "Pen", "Area".
class TPageCompRect : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// A line from the top-left to the bottom-right corner of "Area".
class TPageCompLine : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// A line of text in a box, from "Caption" or a "String" resource, aligned and shrunk to fit when asked.
class TPageCompLabel : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// A picture of the document's resources, or one that another kind attaches, fitted into "Area".
class TPageCompImage : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// Rich text of a "RichText" resource. With "AutoSize" what does not fit flows over further pages, within the body.
class TPageCompText : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// The rows of a record grid, with its column captions on top of each page that it reaches.
class TPageCompGrid : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// The pictures of a pager's pages, in rows across the area or in a column down it. With "AutoSize" the rows go on
/// below the area, over further pages of the body.
class TPageCompPager : public TPageComp {
public:
    void Render(TFormTargetDevice& device, TXmlDoc& node) const override;

protected:
    void DeclareProperties() override;
};

/// Adds the kinds to the current library, in their order.
void RegisterPageComps();
