#ifndef KDNEContextualMenuOnRepNode_h
#define KDNEContextualMenuOnRepNode_h
// Data extensions of the late type "KDNRepNode" for the right-click on a
// tree node of a PDM window.
//
// KDNEContextualMenuOnRepNode (CATIContextualMenu): the node's PDM entries
// (the chain the tree node builds, KDNIRepNode::InitContextMenuInfo) behind
// the frame's own entries of _Menu, kept per PDM class; a menu of its own
// ("Dummy", PDM entries only) for two or more selected nodes; and the
// availability of the PDM window's command headers from the PDM node's
// permissions. Refused while an asynchronous PDM request runs or a script
// drives the system. Every availability rule is applied on every path that
// hands out a menu: a permission entry that cannot be read counts as "not
// allowed" and does not stop the later rows. The extension releases a chain
// it takes out of _Menu and one it could not link; a returned menu carries a
// reference for the caller (CATIContextualMenu.h).
//
// KDNEContextualSubMenuOnRepNode (CATIContextualSubMenu): no sub-menu; the
// moment at which every tree node showing the same PDM object is
// preselected (schema attribute "preselectSamePdmNode").

#include "CATExtIContextualMenu.h"
#include "CATIContextualSubMenu.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNIRepNode.h"

class CATCmdAccess;
class KDNIPdmNode_var;

class KDNEContextualMenuOnRepNode : public CATExtIContextualMenu {
  CATDeclareClass;

 public:
  KDNEContextualMenuOnRepNode();
  ~KDNEContextualMenuOnRepNode() override;

  HRESULT GetContextualMenu(CATCmdContainer*& oMenu) override;

 private:
  KDNEContextualMenuOnRepNode(const KDNEContextualMenuOnRepNode&) = delete;
  KDNEContextualMenuOnRepNode& operator=(const KDNEContextualMenuOnRepNode&) = delete;

  // Links the first chain behind the frame's entries (construction).
  HRESULT LinkFirstChain();
  // The steps after the menu is set: listeners, permissions, headers.
  HRESULT UpdateHeaders(const KDNIRepNode_var& spIRepNode);
  // The parent-relation rule of the update-parent-component-relation header.
  static CATBoolean ParentRelationIsEditable(const KDNIRepNode_var& spIRepNode);

  // The head of the PDM chain linked into _Menu (null: none) and the class
  // it was built for.
  CATCmdAccess* m_pMenuChainHead;
  CATUnicodeString m_usPdmClass;
};

class KDNEContextualSubMenuOnRepNode : public CATIContextualSubMenu {
  CATDeclareClass;

 public:
  KDNEContextualSubMenuOnRepNode();
  ~KDNEContextualSubMenuOnRepNode() override;

  // Always null.
  CATCmdContainer* GetContextualSubMenu() override;
};

#endif
