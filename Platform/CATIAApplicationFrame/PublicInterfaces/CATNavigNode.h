#ifndef CATNavigNode_h
#define CATNavigNode_h
// A node object of the navigator (CATNavigController.h for when it is made
// and refreshed): the CATNavigInstance of one shown object, with its
// CATIGraphNode (what it shows) and CATINavigElement (its refresh). The
// readers below are the stand-in's record for the host and the tests.

#include <vector>

#include "CATIGraphNode.h"
#include "CATINavigElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATNavigInstance.h"
#include "CATUnicodeString.h"

class CATNavigController;

class CATNavigNode : public CATNavigInstance, public CATIGraphNode, public CATINavigElement {
 public:
  // Made by the controller only.
  CATNavigNode(CATNavigController* iController, CATBaseUnknown* iObject, CATNavigNode* iParent);
  ~CATNavigNode() override;

  CATMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iName) const override;

  CATBaseUnknown* GetReference() const override { return _object; }

  void SetPixelImage(const CATUnicodeString& iIconName) override;
  void SetColor(unsigned int iColor) override;
  void SetColorUsed(CATBoolean iOn) override;
  void SetColorShown(CATBoolean iOn) override;
  void SetText(const CATListValCATUnicodeString& iLines) override;
  int GetUIActive() override { return _uiActive; }
  void SetUIActive(int iActive) override;
  void ClearMasks() override { _masks.clear(); }
  void AddMask(const CATUnicodeString& iMaskPath, int iX, int iY, int iMode) override;

  void Update() override;
  void ProcessUpdate(int iMode) override;
  CATNavigController* GetNavigController() override { return _object ? _controller : nullptr; }

  // ---- the record ----
  const CATUnicodeString& GetIconName() const { return _icon; }
  int IconWasSet() const { return _iconSet; }
  unsigned int GetColor() const { return _color; }
  CATBoolean GetColorUsed() const { return _colorUsed; }
  CATBoolean GetColorShown() const { return _colorShown; }
  const CATListValCATUnicodeString& GetIdentificators() const { return _lines; }
  // A mask laid over the icon (AddMask), in the order added.
  struct Mask {
    CATUnicodeString path;
    int x;
    int y;
    int mode;
  };
  const std::vector<Mask>& GetMasks() const { return _masks; }
  // The expansion depth its controller was given for it (-1: none).
  int GetExpandDepth() const { return _expandDepth; }
  void SetExpandDepth(int iDepth) { _expandDepth = iDepth; }
  // How often the UI-active mark was written.
  int GetUIActiveWriteCount() const { return _uiActiveWrites; }
  // The tooltip: the first text line, as the node's CATINavigModify leaves
  // it (ModifyShortHelp).
  CATUnicodeString GetShortHelp();
  CATNavigNode* GetParentNode() const { return _parent; }
  const std::vector<CATNavigNode*>& GetChildNodes() const { return _children; }
  // How often Update, ProcessUpdate and UpdateElem ran on this node.
  int GetUpdateCount() const { return _updates; }
  int GetProcessUpdateCount() const { return _processUpdates; }
  int GetUpdateElemCount() const { return _updateElems; }

  // ---- called by the controller ----
  // Reads the object's text and children and asks UpdateElem; new child
  // nodes are returned in oNewChildren (to be brought up to date the same
  // way by the caller, without recursion).
  void Refresh(std::vector<CATNavigNode*>* oNewChildren);
  // Drops the node and everything below it (the object is let go).
  void Drop();

 private:
  CATNavigNode(const CATNavigNode&) = delete;
  CATNavigNode& operator=(const CATNavigNode&) = delete;
  // Refreshes this node and makes every new node below it.
  void RefreshTree();

  CATNavigController* _controller;
  CATBaseUnknown_var _object;
  CATNavigNode* _parent;
  CATMetaClass* _meta;
  std::vector<CATNavigNode*> _children;
  CATListValCATUnicodeString _lines;
  CATUnicodeString _icon;
  int _iconSet = 0;
  unsigned int _color = 0;
  CATBoolean _colorUsed = FALSE;
  CATBoolean _colorShown = FALSE;
  std::vector<Mask> _masks;
  int _uiActive = 0;
  int _uiActiveWrites = 0;
  int _expandDepth = -1;
  int _updates = 0;
  int _processUpdates = 0;
  int _updateElems = 0;
};

#endif
