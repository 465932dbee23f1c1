#pragma once

#include <string>

#include "resources/packer/Sources.h"

// Both raise std::runtime_error when a file cannot be written.

/// Writes "Name.cpp", which defines the function `Name` that answers the embedded bag.
void WriteBagSource(const std::string& path, const TResources& resources);

/// Writes one override file for each resource, and deletes those that earlier runs have left in the folder.
void WriteOverrideFiles(const std::string& folder, const TResources& resources);
