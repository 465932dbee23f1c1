#include "components/UnitFormEditor/TSuperDocument.h"

#include "components/UnitFormEditor/TFormTargetDevice.h"
#include "core/UnitImageCenter/Pictures.h"
#include "core/UnitUtils/Strings.h"

namespace {

int IntegerOrZero(const TXmlDoc& node, std::string_view attribute) {
    return ParseInteger(node.PeekAttributeText(attribute)).value_or(0);
}

void Fire(const std::function<void()>& event) {
    if (event) {
        event();
    }
}

}  // namespace

TSuperDocument::TSuperDocument(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    NewDocument();
}

TSuperDocument::~TSuperDocument() = default;

void TSuperDocument::NewDocument() {
    FDocument.Clear();
    FDocument.SetName("SuperDocument");
    FDocument.SetAttributeText("Version", "1");
    TXmlDoc& page = FDocument.Item("Document");
    page.SetAttributeText("Orientation", "portrait");
    page.SetAttributeText("Width", "210");
    page.SetAttributeText("Height", "297");
    AfterLoad();
}

void TSuperDocument::LoadFromText(std::string_view text) {
    if (text.empty()) {
        return NewDocument();
    }
    FDocument.Clear();
    FDocument.TryLoadFromString(text);
    AfterLoad();
}

void TSuperDocument::AfterLoad() {
    FPictureCache.clear();
    FWidth = IntegerOrZero(FDocument.Peek("Document"), "Width");
    FHeight = IntegerOrZero(FDocument.Peek("Document"), "Height");
    FPage = &FDocument.Item("Document\\Pages").NthChildNamed(0, "Page");  // only the first page is printed
    Fire(OnPagesBound);
    FPageIndex = 0;
    Fire(OnPageIndexChanged);
    Fire(OnLoaded);
}

TValueAnswer TSuperDocument::QueryResource(std::string_view name, std::string_view valueType) {
    if (name.empty() || valueType.empty()) {
        return {};
    }
    if (ResourceHandler) {
        if (TValueAnswer answer = ResourceHandler({.Name = name, .ValueType = valueType})) {
            return answer;
        }
    }
    const TXmlDoc* resource = FDocument.Peek("Resources").TryFindChild(name);
    if (!resource || resource->PeekAttributeText("Group") != valueType) {
        return {};
    }
    if (valueType == TValueType::String || valueType == TValueType::RichText) {
        return resource->Text();
    }
    if (valueType != TValueType::Picture) {
        return {};
    }
    auto cached = FPictureCache.find(name);
    if (cached == FPictureCache.end()) {
        // A text that does not decode is kept as no picture, so that it is not decoded again.
        cached =
            FPictureCache.emplace(std::string(name), LoadBitmapFromText(resource->Text()).value_or(QImage())).first;
    }
    return cached->second.isNull() ? TValueAnswer() : TValueAnswer(cached->second);
}

void TSuperDocument::Print() {
    TFormTargetDeviceRunTime target;
    target.Render(*this);
}
