#ifndef KDNRenameTool_h
#define KDNRenameTool_h
// KDNRename: renames the part numbers of a product structure in a batch
// session (no window) and saves the renamed documents under names made from
// the new part numbers.
//
//   KDNRename -workdir <path> [-mapping <file>] [-drawings <file>] [-d <level>] [-h]
//
// The part-number mapping file holds the full path of the root CATProduct on
// its first line, then one "old ; new" pair a line; the drawing file an
// ignored first line, then "old path ; new path" pairs. The run writes
// "KDNRename.log" and "KDNRenameMessage.txt" into the working directory and
// ends with an exit code:
//   0 success; 1 usage shown or working directory not created; 2 working
//   directory not entered, log or message file not opened; 3 a mapping file
//   unreadable; 4 no batch session; 5 a drawing or the root not opened; 6 no
//   root product, a drawing not saved, or target names that collide or point
//   outside the working directory; 7 the structure not (wholly) renamed.
//
// A run is a success only when every mapped product present in the structure
// was renamed and saved: a product left with its old part number makes the run
// fail with exit code 7 and the message file names it. Renames are followed by
// document (two documents of one part number are both renamed). A
// part-number file without a pair is refused (exit 3). Every target file name
// is checked before anything is saved: two documents that would be saved under
// one name (letter case ignored, as on Windows), an existing file of that name
// that is not the document itself, and a name the system keeps for its own
// files are refused and nothing is renamed.
//
// The run writes everything into a private folder of its own in the working
// directory and puts the documents in place together at its end
// (KDNRenameStage.h): a failed or killed run leaves none of them there, and
// the next start sweeps what killed runs left.

#include <ostream>
#include <string>
#include <vector>

namespace KDNRename {

// Runs the tool over the argument vector (argv[0] is the program path) and
// returns its exit code; the usage and early failures go to ioOut.
int Main(int iArgc, const char* const* iArgv, std::ostream& ioOut);

// The fields of iText between iSeparator characters: a field before a
// separator is kept even when empty; the text after the last separator is a
// field only when it is not empty.
std::vector<std::string> StringToList(const std::string& iText, char iSeparator);

// The file name a new part number gives with the extension of iStoragePath:
// every character that is not an allowed part-number character becomes "_".
std::string TargetFileName(const std::string& iNewPartNumber, const std::string& iStoragePath);

}  // namespace KDNRename

#endif
