#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/UnitTree/TTree.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

/// Turns the text of a form definition (docs/formats.md) into element trees, with canonical tokens and attribute names.
/// A malformed text gives fewer or shorter ones.
class TFormDefinitionParser {
public:
    TFormDefinitionParser() = default;
    TFormDefinitionParser(const TFormDefinitionParser&) = delete;
    TFormDefinitionParser& operator=(const TFormDefinitionParser&) = delete;
    virtual ~TFormDefinitionParser() = default;

    /// None when no element is left.
    virtual std::unique_ptr<TTree> NextElement() = 0;

    /// The node whose children are the form's calculated fields; none in a notation that has no place for them.
    virtual const TXmlDoc* CalcFields() const { return nullptr; }
};

/// Its first element is always a "Configuration" that sets twips as the measure and "True" as the flag text.
class TOldStyleMvmFormDefinitionParser : public TFormDefinitionParser {
public:
    explicit TOldStyleMvmFormDefinitionParser(std::string_view definition);

    std::unique_ptr<TTree> NextElement() override;

private:
    std::string_view CutTo(std::string_view delimiter);
    std::string CutValue();
    bool SkipToAttribute();

    std::string FText;
    std::string_view FRest;
};

/// A text that is no document shows the reader's message, and gives what was read before the error.
class TXmlStyleMvmFormDefinitionParser : public TFormDefinitionParser {
public:
    explicit TXmlStyleMvmFormDefinitionParser(std::string_view definition);

    std::unique_ptr<TTree> NextElement() override;
    const TXmlDoc* CalcFields() const override;

private:
    TXmlDoc FDocument;
    int FNext = 0;
};

/// The XML parser for a text that begins with exactly "<Form", else the old one.
std::unique_ptr<TFormDefinitionParser> CreateFormDefinitionParser(std::string_view definition);
