#pragma once
// dipflux-level: checks chunk documents and dumps what the chunk reader builds from them.
//   dipflux-level check PATH...   every error and warning as FILE:LINE: error|warning: TEXT
//   dipflux-level dump PATH       one JSON document of the reading result
//   dipflux-level --help          the usage
// PATH is a chunk document, a folder laid out like --levels (*.xml and chunk-list.txt),
// or a folder laid out like the shipped data (chunk-list and chunks/).

#include <iosfwd>
#include <string>
#include <vector>

#include "world/level_diagnostics.h"

// Exit status: 0 without errors (and for --help, the usage on out), 1 with errors, 2 on bad
// usage (the usage on err).
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Reads PATH into the chunk tables as the game would (with the authoring checks);
// the errors and warnings go to diagnostics.
void ReadLevelPath(const std::string& path, LevelDiagnostics& diagnostics);

// The chunk tables as one JSON document.
std::string DumpLevelJson();
