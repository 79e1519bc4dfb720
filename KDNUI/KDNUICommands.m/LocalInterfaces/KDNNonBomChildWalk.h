#ifndef KDNNonBomChildWalk_h
#define KDNNonBomChildWalk_h
// What one needed-file search has learnt about the non-BOM file structure
// (the files below a CATIA file over file-to-file relations): for each file
// walked, the child files below it in post-order, each once; and the files on
// the path of the walk in progress, to find a file that stands below itself.
// A plain record of the search that owns it; main thread only.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KDNIPdmObjNode.h"

class KDNNonBomChildWalk {
 public:
  // The deepest nesting of files below a start file that a walk follows.
  static constexpr int s_iMaxDepth = 1000;

  // PDM key of a walked file -> its child files.
  std::unordered_map<std::string, std::vector<KDNIPdmObjNode_var>> m_ChildrenByFileKey;
  // PDM keys of the files from the start file down to the file being walked.
  std::unordered_set<std::string> m_KeysOnPath;
};

#endif
