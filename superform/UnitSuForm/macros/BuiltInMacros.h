#pragma once

// Each registers the macros and script commands of its source file with the current engine.

void RegisterEventMacros();
void RegisterControlCommands();
void RegisterFlowCommands();
void RegisterOutsideCommands();

inline void RegisterBuiltInMacros() {
    RegisterEventMacros();
    RegisterControlCommands();
    RegisterFlowCommands();
    RegisterOutsideCommands();
}
