#pragma once

#include "signature/stores/TCertificate.h"

enum class TUserStore { My, Root, OtherPeople };

/// Reads the PEM files in the store's folder, in the order of their names. A file of "MY" that holds a key counts as
/// one certificate, the key's, with its issuers beside it.
TStoreContent ReadUserStore(TUserStore store);
