#pragma once

class TXmlDoc;

// X.509 names in words. The input is a DER tree of any shape; the fields are appended to the target.

/// One field for each relative distinguished name of a Name: `CN`, `O`, ..., or `Info` for an unknown type.
void NameToReport(const TXmlDoc& name, TXmlDoc& target);

/// One child for one GeneralName: `RFC822Name`, `Name`, an ICP-Brasil other name, or `Other`.
void GeneralNamesToReport(const TXmlDoc& generalName, TXmlDoc& target);
