#pragma once

#include <string>
#include <vector>

namespace updater {

/// Makes executable and starts, in order, each file that the publisher has signed: the file of its name plus ".p7s" has
/// to be a CMS signature over its bytes by the very certificate in the PEM file. That certificate is trusted for
/// itself, whatever its issuer or dates. Any other file, and one that does not start, is passed over in silence.
///
/// The caller holds the instance guard, so no update changes a file between its check and its start.
void StartPublishedPrograms(const std::vector<std::string>& programs, const std::string& certificateFile);

}  // namespace updater
