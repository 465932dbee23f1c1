#pragma once

#include <string>
#include <vector>

struct TFileType {
    std::string Extension;    ///< ".p7s"
    std::string ContentType;  ///< "application/pkcs7-signature"
};

struct TFileAssociation {
    std::string ClassName;  ///< a plain word, which names every file that is written
    std::string Description;
    std::string Icon;  ///< a PNG file of 96 by 96 pixels, or empty
    std::vector<TFileType> Types;
    std::string Program;  ///< the full path; it gets the file as its only argument
    std::string ProgramName;
};

/// Makes the program the user's default for these types: writes its desktop entry, a MIME package and the icon below
/// $XDG_DATA_HOME, and its lines in "mimeapps.list". What already stands as it should is only read, so a program may
/// call this at every start. Failures are ignored.
void RegisterFileAssociation(const TFileAssociation& association);
