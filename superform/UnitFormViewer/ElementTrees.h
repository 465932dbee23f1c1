#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/UnitTree/TTree.h"

class TXmlDoc;

// An element tree is one element of a form definition: its type in the attribute "Token", then its own attributes.

std::unique_ptr<TTree> NewElementTree(std::string_view token);
std::unique_ptr<TTree> CopyElementTree(const TTree& element);

/// The attribute of exactly that name; empty when there is none.
std::string ElementAttribute(const TTree& element, std::string_view name);

/// An attribute that is there keeps its place. Those beyond any that a real element could need are dropped.
void SetElementAttribute(TTree& element, std::string_view name, std::string value);

/// Sets the node's attributes, under their canonical names.
void SetElementAttributes(TTree& element, const TXmlDoc& node);
