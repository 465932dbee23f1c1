#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/UnitAcm/Acm1Stream.h"

/// A stream of GSM sound: a second of silence, then the event that stops it, of this content.
std::string StreamWithStop(std::string_view stop);

/// The events of a stream in their order, each as `text` gives it: by default its content.
std::vector<std::string> EventsOf(const std::string& stream,
                                  const std::function<std::string(const TAcmEvent&)>& text = &TAcmEvent::Content);
