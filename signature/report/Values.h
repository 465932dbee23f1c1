#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/report/TStatus.h"

// How values pass from a DER tree into the report. Anybody may have made the tree, so a value counts only when its node
// is of the expected kind: a PrintableString can spell an identifier, a digest or a date just as well.

/// The `Value` of a node of that kind; empty for any other.
std::string_view ValueOfKind(const TXmlDoc& node, std::string_view kind);

std::string_view OidOf(const TXmlDoc& node);
std::string_view OctetsOf(const TXmlDoc& node);

/// The identifier in an AlgorithmIdentifier.
std::string_view AlgorithmOf(const TXmlDoc& algorithm);

/// The date-time text of either kind of time; empty for anything else, and for a time that does not exist.
std::string_view MomentOf(const TXmlDoc& node);

/// Whether the first children are of these kinds.
bool BeginsWithKinds(const TXmlDoc& node, std::initializer_list<std::string_view> kinds);

/// The first child that is a primitive with that tag octet; an empty, nameless node when there is none.
const TXmlDoc& TaggedChild(const TXmlDoc& node, int tag);

/// The hexadecimal DER of a node's children, one after the other.
std::string DerOfChildren(const TXmlDoc& node);

/// A number of more than 64 bits stays hexadecimal.
std::string HexToDecimal(std::string_view hex);

/// Compares two date-time texts in UTC. An empty one lies before all others.
bool IsBefore(std::string_view moment, std::string_view other);

/// Sets the text at a path of the report.
TXmlDoc& Put(TXmlDoc& node, std::string_view path, std::string_view text);
TXmlDoc& Put(TXmlDoc& node, std::string_view path, TStatus status);

/// Also writes the moment as the user should see it, under the same name followed by "User".
void PutMoment(TXmlDoc& node, std::string_view path, std::string_view moment);

/// Adds a child with that text, also when there is one of that name.
TXmlDoc& Append(TXmlDoc& node, std::string_view name, std::string_view text = {});

bool IsOK(const TXmlDoc& node);
