#pragma once

#include <string>

// Media files made by ffmpeg and sox, in the format that the file's extension names: "avi", "mpg", "mpeg" or "wmv" for
// a video, "mp3" or "wav" for sound. Each lasts two seconds and holds a tone. Each raises when its program fails.

/// Red for its first second, and blue for the next.
void MakeVideo(const std::string& fileName, int width = 160, int height = 120);

void MakeSound(const std::string& fileName);
