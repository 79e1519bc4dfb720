#ifndef KDNPdmNodeContUndo_h
#define KDNPdmNodeContUndo_h
// What a graph update changed in the container while it applied a checked
// response, noted before each change so that a failure half-way can put the
// container back as it was: the relations of every node it touched (once,
// before the first change), table entries, XML elements taken out of their
// parents, elements rebound, action stamps, retired marks and the
// default-root flag. Nodes the update made itself are not noted: on an undo
// they lose their links and are dropped.
//
// Changes outside the container are not undone: the load registry's
// records, and the tree nodes of the PDM windows that a deletion took away
// (the windows' next update shows the nodes again).

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

struct KDNPdmNodeContUndo {
  // One side of a node's relations: the lists by relation name, in order.
  typedef std::vector<std::pair<CATUnicodeString, CATListValCATBaseUnknown_var>> SideLists;
  struct Relations {
    CATBaseUnknown_var spNode;
    bool bRelationNode = false;
    SideLists Left, Right;
  };
  struct TableEntry {
    CATUnicodeString usKey;
    CATBaseUnknown_var spNode;  // filed under the key before the change; null: none
  };
  struct Detached {
    CATIDOMNode_var spNode, spParent, spNextSibling;
  };
  struct Rebound {
    CATBaseUnknown_var spNode;
    CATIDOMElement_var spIDOMElement;
  };
  struct Stamp {
    CATBaseUnknown_var spNode;
    int iActionIndex = 0;
  };
  struct Retired {
    std::string Key;
    bool bWasRetired = false;
  };

  // Identity of a node: its relation interface (one object per node).
  std::unordered_set<const void*> NewNodes;  // made by this update
  std::vector<CATBaseUnknown_var> NewNodeList;
  std::unordered_map<const void*, size_t> Noted;  // relations noted: position in RelationsNoted
  std::vector<Relations> RelationsNoted;
  std::vector<TableEntry> Table;  // in order of change
  std::vector<Detached> Elements;
  std::vector<Rebound> Rebinds;
  std::vector<Stamp> Stamps;
  std::vector<Retired> RetiredMarks;
  std::unordered_set<const void*> RemovedRepNodes;
  bool bDefaultRootNodeExisted = false;
};

#endif
