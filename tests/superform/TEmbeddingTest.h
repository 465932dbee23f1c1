#pragma once

#include <QTest>

#include "tests/superform/UnitSuForm/TSuperFormTest.h"
#include "tests/support/Pulses.h"

/// For the elements that embed a form or a file of their own. The form fills a window that has the focus.
class TEmbeddingTest : public TSuperFormTest {
protected:
    /// The attribute that embeds a document.
    static std::string Embedding(const std::string& document) {
        return " Definition=\"" + EncodeString(document, TEncoding::Mime64) + "\" ";
    }

    /// None while the control has no embedded form.
    static TSuperForm* FormIn(const QWidget& control) {
        for (QWidget* child : control.findChildren<QWidget*>()) {
            if (auto* form = dynamic_cast<TSuperForm*>(child)) {
                return form;
            }
        }
        return nullptr;
    }

    /// The control of that name in the form that another embeds.
    template <class T = QWidget>
    static T& NamedIn(const QWidget& control, const std::string& name) {
        const TSuperForm* form = FormIn(control);
        auto* inner = form ? dynamic_cast<T*>(form->FindViewerByClass("Guide")->FindControlByName(name)) : nullptr;
        return inner ? *inner : throw std::runtime_error("no such control: " + name);
    }

    TEmbeddingTest() { EXPECT_TRUE(QTest::qWaitForWindowActive(&Window, 60'000)); }

    void Load(const std::string& elements, const std::string& scripts = {}) {
        TSuperFormTest::Load({R"(<Appearance Width="620" Height="460"/>)" + elements, scripts});
    }
};
