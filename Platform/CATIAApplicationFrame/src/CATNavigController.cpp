// The navigator of a navigation box: node objects for the shown objects,
// made and refreshed as CATNavigController.h says, and the way from an
// object to its nodes.

#include "CATNavigController.h"

#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "CATINavigModify.h"
#include "CATINavigateObject.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATNavigBox.h"
#include "CATNavigNode.h"
#include "CATNodeExtension.h"

// Keeps a tree of node objects in step with the objects a navigation box shows. Nothing is built
// until Show; from then on an added root gets a node, and a work list refreshes it and the nodes
// made below it. Refresh asks the object for its lines and children, reuses the nodes of children
// still shown, drops the others, and then lets an extension of the node's late type set the look.
// The controller indexes nodes by object, so Drop must unregister a node while it still knows its
// object.
const IID IID_CATINavigateObject = {0x4b1e9c74, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x01}};
const IID IID_CATINavigModify = {0x4b1e9c74, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x02}};
const IID IID_CATIGraphNode = {0x4b1e9c74, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x03}};
const IID IID_CATINavigElement = {0x4b1e9c74, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x57, 0x04}};

CATImplementInterface(CATINavigateObject, CATBaseUnknown);
CATImplementHandler(CATINavigateObject, CATBaseUnknown);
CATImplementInterface(CATINavigModify, CATBaseUnknown);
CATImplementHandler(CATINavigModify, CATBaseUnknown);
CATImplementInterface(CATIGraphNode, CATBaseUnknown);
CATImplementHandler(CATIGraphNode, CATBaseUnknown);
CATImplementInterface(CATINavigElement, CATBaseUnknown);
CATImplementHandler(CATINavigElement, CATBaseUnknown);

// The base of node extensions has no late type of its own.
CATImplementClassNotCreatable(CATNodeExtension, DataExtension, CATBaseUnknown, CATNull);

void CATNodeExtension::UpdateElem(CATNavigInstance*) {}
void CATNodeExtension::ModifyShortHelp(CATUnicodeString&) {}
// A non-zero value is stored as 1, so IsElemSelected answers just 0 or 1.
void CATNodeExtension::SelectElem(CATNavigInstance*, int iSelected) { _selected = iSelected ? 1 : 0; }
int CATNodeExtension::IsElemSelected(CATNavigInstance*) { return _selected; }

namespace {

// The metaclass of the node objects in general (late type "CATNavigNode"),
// which answers CATIGraphNode and CATINavigElement.
CATMetaClass* NavigNodeMeta() {
  static CATMetaClass* s_meta = CATComponentDetail::MakeClassMeta("CATNavigNode", CATClassKind_Implementation,
                                                                   CATBaseUnknown::MetaObject(), nullptr, nullptr);
  return s_meta;
}

template <class Interface>
void* NavigNodeCast(CATBaseUnknown* iObject) {
  // The pointer goes through Interface before it becomes void*, because the interface part may lie
  // at another address than the node itself.
  CATNavigNode* pNode = dynamic_cast<CATNavigNode*>(iObject);
  return pNode ? static_cast<void*>(static_cast<Interface*>(pNode)) : nullptr;
}

// Both registrations run as the initialiser of this constant; the value 0 itself carries nothing.
const int s_navigNodeInterfaces = (CATRegisterClassInterface(NavigNodeMeta(), IID_CATIGraphNode,
                                                             &NavigNodeCast<CATIGraphNode>),
                                   CATRegisterClassInterface(NavigNodeMeta(), IID_CATINavigElement,
                                                             &NavigNodeCast<CATINavigElement>),
                                   0);

// The metaclass of the node objects of objects of one late type: late type
// "<late type>_node", based on "CATNavigNode". Kept for the process; the
// libraries that extend the late type are loaded when it is first made.
CATMetaClass* NavigNodeMetaOf(const char* iLateType) {
  static std::map<std::string, CATMetaClass*>* s_metas = new std::map<std::string, CATMetaClass*>();  // process
  // Late type "ASMPRODUCT" gives "ASMPRODUCT_node" and the class name
  // "CATNavigNodeOfASMPRODUCT_node". A null late type is treated as "CATBaseUnknown".
  const std::string lateType = std::string(iLateType ? iLateType : "CATBaseUnknown") + "_node";
  auto it = s_metas->find(lateType);
  if (it != s_metas->end()) return it->second;
  (void)s_navigNodeInterfaces;
  const std::string className = "CATNavigNodeOf" + lateType;
  char* pClassName = new char[className.size() + 1];  // lives as long as the metaclass
  std::memcpy(pClassName, className.c_str(), className.size() + 1);
  char* pLateType = new char[lateType.size() + 1];
  std::memcpy(pLateType, lateType.c_str(), lateType.size() + 1);
  CATMetaClass* pMeta = CATComponentDetail::MakeClassMeta(pClassName, CATClassKind_Implementation, NavigNodeMeta(),
                                                          pLateType, nullptr);
  (*s_metas)[lateType] = pMeta;
  // The metaclass is already in the map here, so a request for the same late type during loading
  // finds it and makes no second one.
  CATLoadLibrariesOfLateType(pLateType);
  return pMeta;
}

}  // namespace

// ---------------------------------------------------------------------------
// Node objects
// ---------------------------------------------------------------------------

CATNavigNode::CATNavigNode(CATNavigController* iController, CATBaseUnknown* iObject, CATNavigNode* iParent)
    : _controller(iController),
      _object(iObject),
      _parent(iParent),
      _meta(NavigNodeMetaOf(iObject ? iObject->GetLateType() : nullptr)) {}

CATNavigNode::~CATNavigNode() = default;

// The identity comes from _meta, chosen by the late type of the shown object, so two nodes of this
// one C++ class can answer differently.
CATMetaClass* CATNavigNode::GetMetaObject() const { return _meta; }
const char* CATNavigNode::IsA() const { return _meta->GetClassName(); }
int CATNavigNode::IsAKindOf(const char* iName) const { return _meta->IsAKindOf(iName); }

void CATNavigNode::SetPixelImage(const CATUnicodeString& iIconName) {
  _icon = iIconName;
  _iconSet = 1;
}
void CATNavigNode::SetColor(unsigned int iColor) { _color = iColor; }
void CATNavigNode::SetColorUsed(CATBoolean iOn) { _colorUsed = iOn ? TRUE : FALSE; }
void CATNavigNode::SetColorShown(CATBoolean iOn) { _colorShown = iOn ? TRUE : FALSE; }

void CATNavigNode::SetText(const CATListValCATUnicodeString& iLines) { _lines = iLines; }
void CATNavigNode::SetUIActive(int iActive) {
  _uiActive = iActive ? 1 : 0;
  ++_uiActiveWrites;
}
void CATNavigNode::AddMask(const CATUnicodeString& iMaskPath, int iX, int iY, int iMode) {
  _masks.push_back(Mask{iMaskPath, iX, iY, iMode});
}

void CATNavigNode::Update() {
  ++_updates;
  RefreshTree();
}

void CATNavigNode::ProcessUpdate(int) {
  ++_processUpdates;
  RefreshTree();
}

// Refreshes this node and the nodes newly made below it. A child that keeps its node is not
// refreshed itself, so a change deeper down needs an update of the node where it happened.
void CATNavigNode::RefreshTree() {
  if (!_object) return;
  // New nodes below are brought up to date with a work list, not by
  // recursion: a navigator may show deep trees.
  std::vector<CATNavigNode*> pending;
  Refresh(&pending);
  while (!pending.empty()) {
    CATNavigNode* pNode = pending.back();
    pending.pop_back();
    pNode->Refresh(&pending);
  }
}

void CATNavigNode::Refresh(std::vector<CATNavigNode*>* oNewChildren) {
  // Drop clears _object, so a dropped node that somebody still holds ignores updates.
  if (!_object) return;
  CATBaseUnknown_var spObject = _object;  // kept while the program is asked
  CATListValCATBaseUnknown_var Children;
  {
    CATINavigateObject_var spNavigate(spObject);
    if (!!spNavigate) {
      // Both lists are the navigator's own: taken over, not copied.
      std::unique_ptr<CATListValCATUnicodeString> pLines(spNavigate->GetIdentificators());
      // A null list leaves the node without lines, and a null child list below counts as no
      // children, which drops the nodes shown so far.
      _lines = pLines ? std::move(*pLines) : CATListValCATUnicodeString();
      std::unique_ptr<CATListValCATBaseUnknown_var> pChildren(spNavigate->GetChildren());
      if (pChildren) Children = std::move(*pChildren);
    } else {
      _lines = CATListValCATUnicodeString();
    }
  }
  // Children matched by object, in order: a child still shown keeps its node.
  std::unordered_multimap<const CATBaseUnknown*, CATNavigNode*> kept;
  // Keyed by GetImpl, so that different interface pointers to one object meet. With old children
  // A, B and a new list B, C, the node of B is reused, C gets a new one, and A stays in the map to
  // be dropped.
  for (CATNavigNode* pChild : _children)
    kept.emplace(pChild->_object ? pChild->_object->GetImpl() : nullptr, pChild);
  std::vector<CATNavigNode*> children;
  for (int i = 1; i <= Children.Size(); ++i) {
    CATBaseUnknown* pChildObject = Children[i];
    if (!pChildObject) continue;
    auto it = kept.find(pChildObject->GetImpl());
    if (it != kept.end()) {
      children.push_back(it->second);
      // A node is used up by its match: an object listed twice takes a second kept node or gets a
      // new one, and never the same node twice.
      kept.erase(it);
      continue;
    }
    CATNavigNode* pNew = new CATNavigNode(_controller, pChildObject, this);
    _controller->Register(pNew);
    // The list takes over the reference from new; it is given back when the child is dropped.
    children.push_back(pNew);
    if (oNewChildren) oNewChildren->push_back(pNew);
  }
  for (auto& gone : kept) {
    // Drop takes the branch below apart and releases it, but leaves the reference on the dropped
    // node itself to the caller.
    gone.second->Drop();
    gone.second->Release();
  }
  _children.swap(children);
  // The look last: the program's UpdateElem may read what the node shows.
  CATINavigModify_var spModify(static_cast<CATIGraphNode*>(this));
  // The extension is looked up on the node, not on the shown object. Without one the look stays as
  // it was and _updateElems does not count.
  if (!!spModify) {
    ++_updateElems;
    spModify->UpdateElem(this);
  }
}

void CATNavigNode::Drop() {
  // Every node below, breadth first; then released from the bottom up.
  std::vector<CATNavigNode*> order{this};
  // The vector grows during the loop, so it is walked by index; iterators would be invalidated by
  // push_back. A parent ends up before its children.
  for (size_t i = 0; i < order.size(); ++i)
    for (CATNavigNode* pChild : order[i]->_children) order.push_back(pChild);
  // Unregister finds the entry through the node's object, so this must be finished before the loop
  // below clears _object.
  for (CATNavigNode* pNode : order) _controller->Unregister(pNode);
  // Going backwards, children are released before their parent, whose child list is then cleared
  // without a further Release. Entry 0 is this node, which the caller releases.
  for (size_t i = order.size(); i-- > 0;) {
    CATNavigNode* pNode = order[i];
    pNode->_children.clear();
    pNode->_object = NULL_var;
    pNode->_parent = nullptr;
    if (i > 0) pNode->Release();
  }
}

CATUnicodeString CATNavigNode::GetShortHelp() {
  // The help starts as the first text line, or empty without lines, and the extension may change
  // it in place.
  CATUnicodeString help = _lines.Size() > 0 ? _lines[1] : CATUnicodeString();
  CATINavigModify_var spModify(static_cast<CATIGraphNode*>(this));
  if (!!spModify) spModify->ModifyShortHelp(help);
  return help;
}

// ---------------------------------------------------------------------------
// The controller
// ---------------------------------------------------------------------------

CATNavigController::CATNavigController(CATNavigBox* iBox) : _box(iBox) {}

CATNavigController::~CATNavigController() { AllRootsRemoved(); }

void CATNavigController::Show() {
  if (_shown) return;
  // Set before the loop, because RootAdded does nothing while _shown is 0.
  _shown = 1;
  std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(_box ? _box->GetAllRoots() : nullptr);
  if (pRoots)
    for (int i = 1; i <= pRoots->Size(); ++i) RootAdded((*pRoots)[i]);
}

void CATNavigController::RootAdded(CATBaseUnknown* iRoot) {
  // Roots added before Show are not lost: the box keeps them and Show reads them from there.
  if (!_shown || !iRoot) return;
  CATNavigNode* pNode = new CATNavigNode(this, iRoot, nullptr);
  Register(pNode);
  _roots.push_back(pNode);
  // The last entry is taken first, so new branches are completed in depth before their earlier
  // siblings.
  std::vector<CATNavigNode*> pending{pNode};
  while (!pending.empty()) {
    CATNavigNode* pNext = pending.back();
    pending.pop_back();
    pNext->Refresh(&pending);
  }
}

void CATNavigController::RootRemoved(CATBaseUnknown* iRoot) {
  for (size_t i = 0; i < _roots.size(); ++i)
    if (CATBaseUnknown_var::IsSameComponent(_roots[i]->GetReference(), iRoot)) {
      CATNavigNode* pNode = _roots[i];
      // Taken out of the list before it is dropped, so a walk over the roots no longer meets it.
      _roots.erase(_roots.begin() + static_cast<long>(i));
      pNode->Drop();
      pNode->Release();
      return;
    }
}

void CATNavigController::AllRootsRemoved() {
  std::vector<CATNavigNode*> roots;
  // _roots is empty before the first node is dropped, so a second call, as from the destructor
  // after the box has removed its roots, finds nothing to do.
  roots.swap(_roots);
  for (CATNavigNode* pNode : roots) {
    pNode->Drop();
    pNode->Release();
  }
}

void CATNavigController::Register(CATNavigNode* iNode) {
  CATBaseUnknown* pObject = iNode ? iNode->GetReference() : nullptr;
  if (!pObject) return;
  // One object may be shown in several places, hence a list of nodes for each object. The key is a
  // plain pointer; it stays valid because a registered node holds its object.
  _byObject[pObject->GetImpl()].push_back(iNode);
  ++_nodeCount;
}

void CATNavigController::Unregister(CATNavigNode* iNode) {
  CATBaseUnknown* pObject = iNode ? iNode->GetReference() : nullptr;
  if (!pObject) return;
  auto it = _byObject.find(pObject->GetImpl());
  if (it == _byObject.end()) return;
  std::vector<CATNavigNode*>& nodes = it->second;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i] == iNode) {
      nodes.erase(nodes.begin() + static_cast<long>(i));
      --_nodeCount;
      break;
    }
  // Empty entries go as well, so that no key outlasts the nodes holding its object.
  if (nodes.empty()) _byObject.erase(it);
}

void CATNavigController::SetExpandDepth(CATBaseUnknown* iElement, int iDepth) {
  CATNavigNode* pNode = dynamic_cast<CATNavigNode*>(iElement);
  // Elements that are no nodes, and nodes of another controller, are ignored.
  if (pNode && pNode->GetNavigController() == this) pNode->SetExpandDepth(iDepth);
}

CATListValCATBaseUnknown_var* CATNavigController::GetAssociatedElements(CATBaseUnknown* iObject) const {
  if (!iObject) return nullptr;
  auto it = _byObject.find(iObject->GetImpl());
  // An object without nodes gives null, not an empty list. Otherwise the caller owns the new list.
  if (it == _byObject.end() || it->second.empty()) return nullptr;
  CATListValCATBaseUnknown_var* pList = new CATListValCATBaseUnknown_var();
  for (CATNavigNode* pNode : it->second) pList->Append(CATBaseUnknown_var(static_cast<CATIGraphNode*>(pNode)));
  return pList;
}

void CATNavigController::ForEachShownNode(const std::function<void(CATNavigNode*, int)>& iVisit) const {
  std::vector<std::pair<CATNavigNode*, int>> stack;
  // Pushed last to first, so that the first root is popped first. A root R with children A and B
  // is visited as R at depth 0, A at 1, what lies below A at 2 and deeper, then B at 1.
  for (size_t i = _roots.size(); i-- > 0;) stack.emplace_back(_roots[i], 0);
  while (!stack.empty()) {
    CATNavigNode* pNode = stack.back().first;
    const int depth = stack.back().second;
    stack.pop_back();
    iVisit(pNode, depth);
    // Read after the visit, so children changed by iVisit are seen. The stack holds plain
    // pointers: a visitor must not drop nodes still waiting there.
    const std::vector<CATNavigNode*>& children = pNode->GetChildNodes();
    for (size_t i = children.size(); i-- > 0;) stack.emplace_back(children[i], depth + 1);
  }
}

std::string CATNavigController::Dump() const {
  std::string text;
  ForEachShownNode([&text](CATNavigNode* pNode, int depth) {
    // Two blanks for each level: a node at depth 2 with the lines a and b starts as four blanks
    // and "a | b".
    std::string line(static_cast<size_t>(2 * depth), ' ');
    const CATListValCATUnicodeString& lines = pNode->GetIdentificators();
    for (int i = 1; i <= lines.Size(); ++i) line += (i > 1 ? " | " : "") + lines[i].ConvertToStdString();
    if (pNode->IconWasSet()) line += " {" + pNode->GetIconName().ConvertToStdString() + "}";
    if (pNode->GetColorShown()) line += " #" + std::to_string(pNode->GetColor());
    const CATUnicodeString help = pNode->GetShortHelp();
    // The help is written only where it says more than the first line, or where there are no
    // lines.
    if (lines.Size() == 0 || !(help == lines[1])) line += " [" + help.ConvertToStdString() + "]";
    text += line + "\n";
  });
  return text;
}
