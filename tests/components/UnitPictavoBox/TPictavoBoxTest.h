#pragma once

#include <gmock/gmock.h>

#include <QPointer>
#include <QTest>

#include "components/TSuperFormComponents.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "core/TCoreRuntime.h"
#include "core/UnitImageCenter/TImageCenter.h"
#include "core/UnitUtils/TNameValueList.h"
#include "superform/TSuperFormEngine.h"
#include "tests/support/Pulses.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Windows.h"

/// A picture of four coloured quadrants: red, green above; blue, yellow below.
inline QImage Quadrants(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    const int midX = size.width() / 2;
    const int midY = size.height() / 2;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = y < midY ? (x < midX ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                               : (x < midX ? qRgb(0, 0, 255) : qRgb(255, 255, 0));
        }
    }
    return picture;
}

inline std::string PngText(const QImage& picture) {
    return SaveBitmapToText(picture, TSaveFormat::Png, 24).value();
}

/// Has the picture routines read a picture of 300 dpi, as a scan at that resolution leaves them.
inline void ReadAPictureOf300Dpi() {
    QImage picture = Quadrants({4, 4});
    picture.setDotsPerMeterX(11'811);
    picture.setDotsPerMeterY(11'811);
    ASSERT_TRUE(LoadBitmapFromText(PngText(picture)));
    ASSERT_EQ(TImageCenter::Instance().PictureDpi(), (TResolution{300, 300}));
}

/// A picture box in a window on screen, in English, which notes what it reports.
class TPictavoBoxTest : public testing::Test {
protected:
    TPictavoBoxTest() {
        ResourceCenter().SetFolder(BuiltProgram("superform"));
        Window.resize(420, 320);
        Box = new TPictavoBox(&Window);
        Box->setGeometry(0, 0, 420, 320);
        Box->SetLanguage(2);
        Box->OnChange = [this] { ++Changes; };
        Box->OnChangeReason = [this](TPictureChangeReason reason) { Reasons.push_back(static_cast<int>(reason)); };
        ShowAndWait(Window);
    }

    void Forget() {
        Changes = 0;
        Reasons.clear();
    }

    /// The value's items, without the picture's own text.
    static std::vector<std::string> ItemsOf(const std::string& value) {
        return TNameValueList::FromCommaText(value.substr(PictureValuePrefix.size())).Items();
    }

    static std::string ImageOf(const std::string& value) {
        return TNameValueList::FromCommaText(value.substr(PictureValuePrefix.size())).Value("image");
    }

    TFakeClock Clock;
    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TSuperFormEngine Engine;
    TSuperFormComponents Components{Engine};
    QWidget Window;
    QPointer<TPictavoBox> Box;
    int Changes = 0;
    std::vector<int> Reasons;
};
