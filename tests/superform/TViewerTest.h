#pragma once

#include <gmock/gmock.h>

#include <QPointer>
#include <QTest>

#include "core/TCoreRuntime.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "tests/support/Pulses.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Windows.h"

/// A form viewer in a window on screen, with an owner that notes what it is told.
class TViewerTest : public testing::Test {
protected:
    TViewerTest() {
        Window.resize(640, 480);
        ShowAndWait(Window);
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window, 60'000));
    }

    /// Replaces the viewer by one for this definition.
    void LoadDefinition(const std::string& definition) {
        delete Viewer.data();
        Viewer = new TFormViewer(&Window);
        Viewer->resize(Window.size());
        Viewer->OnChange = [this](TFormViewer&) { ++Changes; };
        Viewer->OnEvent = [this](TFormViewer&, TNameValueList& params) {
            Events.push_back(params.Value("EventID") + ":" + params.Value(params.Value("EventID")));
            if (Macro) {
                Macro(params);
            }
        };
        Viewer->BeginLoad();
        Viewer->LoadDefinition(definition);
        Viewer->EndLoad();
        Changes = 0;
    }

    void Load(const std::string& elements, const std::string& calcFields = {}) {
        LoadDefinition("<Form><Definition>" + elements + "</Definition><Macros><CalcFields>" + calcFields +
                       "</CalcFields></Macros></Form>");
    }

    template <class T = QWidget>
    T& Named(const std::string& name) const {
        auto* control = dynamic_cast<T*>(Viewer->FindControlByName(name));
        return control ? *control : throw std::runtime_error("no such control: " + name);
    }

    std::string ValueOf(const std::string& name) const { return Viewer->GetControlValue(Named(name)); }
    void Set(const std::string& name, const std::string& value) const { Viewer->SetControlValue(Named(name), value); }

    std::string Query(std::string_view name, std::string_view type = TValueType::String) const {
        return AnswerAs<std::string>(Viewer->QueryValue({name, type})).value_or("(unknown)");
    }

    /// Through the window, which finds the control that has the focus, or that lies at the point.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Window.windowHandle(), key, modifiers);
    }
    void ClickAt(QPoint point) { QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, point); }

    void LetControlsBeFreed() { PulseFor(Clock, std::chrono::milliseconds(200)); }

    TFakeClock Clock;
    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TSuperFormEngine Engine;
    QWidget Window;
    QPointer<TFormViewer> Viewer;

    std::vector<std::string> Events;  ///< each as "name:text of the attribute"
    int Changes = 0;
    std::function<void(TNameValueList& params)> Macro;
};
