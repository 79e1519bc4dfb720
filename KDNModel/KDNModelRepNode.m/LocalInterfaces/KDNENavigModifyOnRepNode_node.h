#ifndef KDNENavigModifyOnRepNode_node_h
#define KDNENavigModifyOnRepNode_node_h
// Data extension of the navigator's node objects of tree nodes (late type
// "KDNRepNode_node") implementing CATINavigModify: the icon, the colour that
// tells the PDM state (243 outdated, 244 modified and editable, 246
// editable, 247 modified and read-only, 248 CATIA file without file in PDM,
// 249 checked for edit rights and neither editable nor checkable-out; a
// colour of the tree node itself wins) and the tooltip.
//
// An update passes a currency gate: a node whose PDM node no action touched
// since its last update, and that is no CATIA file node, keeps its look.
// Every failure is caught and traced; what was set before it stays.

#include "CATMetaClass.h"
#include "CATNodeExtension.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"

class KDNENavigModifyOnRepNode_node : public CATNodeExtension {
  CATDeclareClass;

 public:
  KDNENavigModifyOnRepNode_node();
  ~KDNENavigModifyOnRepNode_node() override;

  void UpdateElem(CATNavigInstance* pInstance) override;
  void ModifyShortHelp(CATUnicodeString& usShortHelp) override;

  CATUnicodeString m_usTooltipString;
  CATBoolean m_bIconIsSet;
  int m_iLastActionIndex;

 private:
  KDNENavigModifyOnRepNode_node(const KDNENavigModifyOnRepNode_node&) = delete;
  KDNENavigModifyOnRepNode_node& operator=(const KDNENavigModifyOnRepNode_node&) = delete;

  HRESULT UpdateElemSteps(CATNavigInstance* pInstance);
  HRESULT GetIconForNode(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusIconName);
  HRESULT PdmNodeIsReadOnly(const KDNIRepNode_var& spIRepNode, CATBoolean* pbIsReadOnly,
                            CATBoolean* pbEditOrCheckOutAllowed);
  HRESULT PdmNodeIsDirtyCatiaFileNode(const KDNIRepNode_var& spIRepNode, CATBoolean bIsCatiaFileNode,
                                      const CATUnicodeString& usFileName, const CATUnicodeString& usFileType,
                                      CATBoolean* pbDirtyCatiaFile);
  HRESULT PdmNodeIsOutdatedCatiaFileNode(const KDNIRepNode_var& spIRepNode, CATBoolean bIsCatiaFileNode,
                                         CATBoolean* pbIsOutdated);
  HRESULT CheckForUpdateToCurrentForChildNodes(const KDNIPdmNode_var& spIPdmNode,
                                               CATBoolean* pbChildNodesCanBeUpdatedToCurrent);
  HRESULT UpdateTooltipString(const KDNIPdmNode_var& spIPdmNode);
};

#endif
