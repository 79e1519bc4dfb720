#ifndef CATNavigController_h
#define CATNavigController_h
// The controller of a navigation box (CATNavigBox::GetController): the
// graph of node objects that show the box's roots and everything below them,
// and the way from a shown object to the node objects that show it.
//
// Stand-in rules of the navigator (nothing is drawn; the node objects hold
// what a display would show, CATNavigNode.h):
// - The navigator shows nothing until the host shows it (Show; the host
//   calls it when it displays the window, tests call it). From then on it
//   follows the box: a root added gets a node, a root taken out loses its
//   node with everything below it.
// - Node objects are components of the late type "<late type of the shown
//   object>_node" (for example "KDNRepNode_node"); programs extend that
//   late type (CATINavigModify, through CATNodeExtension). A node object is
//   the CATNavigInstance of its object and offers CATIGraphNode and
//   CATINavigElement. One object may be shown by several nodes.
// - When a node is made, and again whenever it is refreshed (either
//   operation of CATINavigElement), the navigator asks its object's
//   CATINavigateObject for the text lines and the children, then the node's
//   CATINavigModify::UpdateElem. Children are matched to the node's child
//   nodes by object, in order: a child still there keeps its node (not
//   refreshed), a new child gets a new node (made as above, with its own
//   children), a child gone loses its node. An object without
//   CATINavigateObject shows no text and no children.
// - A refresh touches one node; nothing else refreshes nodes (redraw
//   requests, CATIRedrawEvent, are only counted).
// - Everything runs on the session's main thread; the controller lives and
//   dies with its box, releasing every node object.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATBaseUnknown.h"

class CATListValCATBaseUnknown_var;
class CATNavigBox;
class CATNavigNode;

class CATNavigController {
 public:
  explicit CATNavigController(CATNavigBox* iBox);
  ~CATNavigController();

  // Shows the box's roots (see above); a second call changes nothing.
  void Show();
  int IsShown() const { return _shown; }
  // How many levels below the roots the graph opens (-1: all, at start).
  void SetDepth(int iDepth) { _depth = iDepth; }
  int GetDepth() const { return _depth; }
  // How many levels below one of its node objects (iElement, a node's
  // CATINavigElement) the graph opens: kept with the node (CATNavigNode
  // GetExpandDepth); anything else is ignored.
  void SetExpandDepth(CATBaseUnknown* iElement, int iDepth);

  // A new list of the node objects that show iObject (the same component),
  // in the order they were made; null when none does. The list belongs to
  // the caller.
  CATListValCATBaseUnknown_var* GetAssociatedElements(CATBaseUnknown* iObject) const;

  // ---- the state the host and the tests read ----
  // The node objects of the roots, in the box's order (no reference added).
  const std::vector<CATNavigNode*>& GetRootNodes() const { return _roots; }
  // How many node objects exist.
  int GetNodeCount() const { return _nodeCount; }
  // The shown tree as text: per node, indented by two blanks a level, its
  // text lines joined by " | ", then " {icon}" when an icon was set,
  // " #colour" while the colour is shown, and " [tooltip]" when the
  // tooltip differs from the first text line.
  std::string Dump() const;
  // Visits the shown nodes in the order Dump writes them (each node before
  // its children, roots and children in their order), with each node's
  // depth below its root (0 for a root).
  void ForEachShownNode(const std::function<void(CATNavigNode*, int)>& iVisit) const;

  // ---- called by the box and the nodes ----
  void RootAdded(CATBaseUnknown* iRoot);
  void RootRemoved(CATBaseUnknown* iRoot);
  void AllRootsRemoved();
  void Register(CATNavigNode* iNode);
  void Unregister(CATNavigNode* iNode);

 private:
  CATNavigController(const CATNavigController&) = delete;
  CATNavigController& operator=(const CATNavigController&) = delete;

  CATNavigBox* _box;
  int _shown = 0;
  int _depth = -1;
  std::vector<CATNavigNode*> _roots;
  std::unordered_map<const CATBaseUnknown*, std::vector<CATNavigNode*>> _byObject;
  int _nodeCount = 0;
};

#endif
