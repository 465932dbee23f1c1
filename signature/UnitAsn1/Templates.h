#pragma once

#include <initializer_list>
#include <optional>

class TXmlDoc;

/// The shapes that are checked before a piece of ASN.1 is read by position.
enum class TTemplate {
    PolicyWithDigest = 1,  ///< a signature policy attribute
    Commitment = 2,        ///< a commitment type attribute
    PrintableOtherName = 3,
    OctetOtherName = 4,
    PolicyWithCps = 5,  ///< a certificate policy
    PolicyWithCpsAndNotice = 6,
    DistributionPointUri = 7,
    AccessDescriptionUri = 8,
    TbsCertificate = 9,  ///< version 3, with extensions
    Certificate = 10,
    Crl = 11,
    SignedData = 12,  ///< a ContentInfo that holds its content, without certificates and CRLs
    SignedDataWithCertificates = 13,
    SignedDataWithCrls = 14,
    SignedDataWithBoth = 15,
    TbsCertList = 16,          ///< version 2
    PolicyWithoutDigest = 17,  ///< a signature policy attribute
    Algorithm = 18,            ///< with NULL parameters
    Name = 19,                 ///< one attribute in each relative distinguished name
    SigningTool = 23,          ///< the attribute, with its method
};

/// Makes the node a copy of that template; false for a number that has none.
bool BuildTemplate(TTemplate number, TXmlDoc& node);

/// A template is a DER tree. A node matches its counterpart by name, by the counterpart's attributes, and child by
/// child. Attributes that begin with "_" are directives:
///   _dummy         any node matches
///   _dummyprops    attributes are not compared
///   _dummynodes    children are not compared
///   _dummymembers  neither are
///   _count         "Ignore", "AtLeast" or "AtMost" in place of an equal number of children
///   _all           this child stands for all the remaining ones
bool TreeMatchesTemplate(const TXmlDoc& tree, const TXmlDoc& pattern);

/// The first of the templates that the tree matches.
std::optional<TTemplate> MatchTemplates(const TXmlDoc& tree, std::initializer_list<TTemplate> numbers);
bool MatchTemplate(const TXmlDoc& tree, std::initializer_list<TTemplate> numbers);
