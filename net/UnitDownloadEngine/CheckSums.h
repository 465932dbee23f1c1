#pragma once

#include <string>
#include <string_view>
#include <vector>

class TJobItem;

// A checksum list is "sz:LENGTH|dt:DATE|;" and then the sum of each block's bytes, each followed by ";". It finds
// accidents, not forgeries.

/// Writes the file's list to "FileCheckSums" of the job's "info" file, and the sum of all bytes to its "FileCheckSum".
void MakeCheckSums(TJobItem& job, const std::string& fileName);

/// The indexes of the blocks that have a sum in both lists, but not the same.
std::vector<std::size_t> DifferingBlocks(std::string_view siteList, std::string_view fileList);
