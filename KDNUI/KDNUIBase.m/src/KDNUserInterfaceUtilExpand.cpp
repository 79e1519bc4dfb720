// Expansion services around loads: the structure below the start nodes
// expanded into the session's PDM graph before a load, and whether CATIA file
// objects that a load in BOM mode would take as non-BOM documents hang below
// a BOM part.

#include <new>

#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandCmd.h"
#include "KDNExpandUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The relation info of the expand mode from the session's CAD-structure
// expand values; empty for a mode outside 0 to 3.
CATUnicodeString ExpandRelationInfo(ExpandMode Mode) {
  // The three texts are filled before the session is asked because a failed read is only traced,
  // and the function then carries on with whatever the variables hold.
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ExpandIfNeeded");
  CATUnicodeString usAsSaved("AsSaved"), usCurrent("Current"), usReleased("Released");
  ExpandMode DefaultMode = ExpandModeAsSaved;
  const HRESULT hr = KDNPdmSessionUtil::GetCadStructureExpandValues(&usAsSaved, &usCurrent, &usReleased, &DefaultMode);
  KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetCadStructureExpandValues");
  // Resolved before the switch, which has no case of its own for the session default. If
  // DefaultMode still holds its starting value, the session default ends up as the as-saved text.
  if (Mode == ExpandModeSessionDefault) Mode = DefaultMode;
  CATUnicodeString usRelationInfo;
  switch (static_cast<int>(Mode)) {
    case ExpandModeAsSaved: usRelationInfo = usAsSaved; break;
    case ExpandModeCurrent: usRelationInfo = usCurrent; break;
    case ExpandModeReleased: usRelationInfo = usReleased; break;
    default:
      // An unknown mode is traced, not refused: the caller gets an empty relation info and passes
      // it on to the schema lookup.
      KDN_TRACE_LINE("KDNUserInterfaceUtil::ExpandIfNeeded -> invalid expand mode '", static_cast<int>(Mode), "' !");
      break;
  }
  KDN_TRACE_LINE("KDNUserInterfaceUtil::ExpandIfNeeded -> CadStructureExpandValues: '", usAsSaved, "', '", usCurrent,
                 "', '", usReleased, "' -> usRelationInfo:'", usRelationInfo, "'");
  return usRelationInfo;
}

}  // namespace

// Settles three things in turn: the class of the nodes, the relation class to follow, and whether
// the schema lets that class be expanded along the relation. Only then does it run an expand
// command, at most once per call. S_OK therefore doesn't prove that anything was expanded: a class
// missing from the relation's left side, a relation that forbids expansion and the option
// "NoExpand" all end in S_OK with the two output lists untouched.
HRESULT KDNUserInterfaceUtil::ExpandIfNeeded(const CATListValCATBaseUnknown_var& RepNodesToExpand,
                                             unsigned char bUseOrdinaryOption, ExpandMode Mode,
                                             unsigned char bUseMainClass, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                             CATListValCATBaseUnknown_var* pNewObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ExpandIfNeeded");
  KDN_CHECK_ASSERT(RepNodesToExpand.Size() > 0);

  // The PDM class of the nodes: the first one given; every node must show a
  // PDM node.
  CATUnicodeString usClassName;
  HRESULT hr = S_OK;
  // CATIA lists count from 1, so the loops here run up to and including Size().
  for (int i = 1; i <= RepNodesToExpand.Size(); i++) {
    const KDNIRepNode_var spIRepNode(RepNodesToExpand[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usNodeClassName;
    hr = spIPdmNode->GetClassName(&usNodeClassName);
    KDN_CHECK_HR(hr, "spIPdmNode->GetClassName");
    // The length test keeps the first name that isn't empty. Later names are read but not
    // compared, so this one class stands for the whole list when the relation is matched below.
    if (usClassName.GetLengthInChar() == 0) usClassName = usNodeClassName;
  }

  // The relation class: in BOM mode a CATIA file node may be a structure root
  // of its own, expanded as a document structure.
  unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();
  unsigned char bExpandBomChildrenForNonBom = FALSE;
  if (bBomMode && KDNPdmSessionUtil::AllowNonBom3DCadDocAsRoot()) {
    unsigned char bRepresentsCatiaFileNode = FALSE;
    // Only the first node is asked, and its answer sets the relation for the whole list.
    hr = KDNRepTreeUtil::RepresentsCatiaFileNode(KDNIRepNode_var(RepNodesToExpand[1]), &bRepresentsCatiaFileNode);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
    if (bRepresentsCatiaFileNode) {
      // Clearing the flag sends the choice below to the document relations. The session's BOM mode
      // itself stays as it is, since this is a local copy.
      bBomMode = FALSE;
      bExpandBomChildrenForNonBom = KDNPdmSessionUtil::AllowBomInNonBomStructure();
    }
  }
  CATUnicodeString usRelationClassName;
  // BOM mode outranks bUseMainClass: with both set, the part structure relation is taken and the
  // main class setting isn't read.
  if (bBomMode) {
    hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usRelationClassName);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  } else if (bUseMainClass) {
    // A site without the setting is told its name (an empty class would
    // pick any relation of the schema).
    hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &usRelationClassName, TRUE);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  } else {
    hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_DOC_STRUCT, &usRelationClassName);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  }

  const CATUnicodeString usRelationInfo = ExpandRelationInfo(Mode);
  KDNSchemaRelation* pRelation = NULL;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usRelationClassName, &pRelation, usRelationInfo);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);

  // The ordinary option fixes "MultipleLevels", so the "NoExpand" and "SingleLevel" cases below
  // can arise only from the revise setting.
  const CATUnicodeString usExpandOption =
      bUseOrdinaryOption ? CATUnicodeString("MultipleLevels") : KDNSchemaUtil::ExpandStructureForRevise();
  KDN_TRACE("relation '", usRelationClassName, "', class '", usClassName, "', option '", usExpandOption, "'");
  // Looks for the nodes' class among the left-hand classes of the relation. An entry that may not
  // be expanded is passed over; the first one that may be ends the loop.
  for (int i = 1; i <= pRelation->GetLeftObjectNamesCount(); i++) {
    CATUnicodeString usLeftObjectName;
    hr = pRelation->GetLeftObjectName(i, &usLeftObjectName);
    KDN_CHECK_HR(hr, "pRelation->GetLeftObjectName");
    if (usLeftObjectName != usClassName) continue;
    const KDNSchemaRelationship* pLeftToRightRelationship = pRelation->GetLeftToRightRelationshipPtr();
    // The null test has to come first because the last operand reads through the pointer. Both
    // permissions are texts, and anything other than exactly "true" counts as forbidden.
    if (pLeftToRightRelationship == NULL || pRelation->GetExpandAllowed() != "true" ||
        pLeftToRightRelationship->GetMultipleExpand() != "true")
      continue;
    if (usExpandOption == "NoExpand") {
      KDN_TRACE("no expansion for revise");
      break;
    }
    // "NoExpand" has already left the loop, so every remaining option except "SingleLevel" expands
    // several levels.
    const unsigned char bMultiExpand = usExpandOption != "SingleLevel";
    // The expansion runs as an expand command driven from here; the record
    // lives until the command has run.
    KDNExpDlgRelExpandInfo ExpandInfo(pRelation, TRUE, bMultiExpand, FALSE, bExpandBomChildrenForNonBom, FALSE, 0,
                                      FALSE);
    // The nothrow form yields null when memory runs out, which is what the assert below tests;
    // plain new would throw past it.
    KDNExpandCmd* pExpandCmd = new (std::nothrow) KDNExpandCmd(&ExpandInfo, FALSE);
    KDN_CHECK_ASSERT(pExpandCmd != NULL);
    pExpandCmd->SetSelectedRepNodes(RepNodesToExpand);
    // The result is held back until the new nodes are fetched and the command is released.
    // Returning here on failure would leave the command object behind.
    hr = pExpandCmd->Execute();
    // Runs after a failed command too, so the output lists may be filled although the method
    // returns an error. Either pointer may be NULL; the single-node overload passes NULL for the
    // object nodes.
    pExpandCmd->GetNewlyCreatedNodes(pNewRelRepNodes, pNewObjRepNodes);
    pExpandCmd->RequestDelayedDestruction();
    if (FAILED(hr)) return hr;
    break;
  }
  KDN_RETURN_OK;
}

// Wraps the node in a list of one and hands over to the list overload, so the same rules apply.
// New object nodes aren't reported here, only relation nodes.
HRESULT KDNUserInterfaceUtil::ExpandIfNeeded(const KDNIRepNode_var& spIRepNode, unsigned char bUseOrdinaryOption,
                                             ExpandMode Mode, unsigned char bUseMainClass,
                                             CATListValCATBaseUnknown_var* pNewRelRepNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ExpandIfNeeded");
  KDN_CHECK_ASSERT(spIRepNode != NULL_var);
  CATListValCATBaseUnknown_var RepNodesToExpand;
  RepNodesToExpand.Append(spIRepNode);
  const HRESULT hr =
      ExpandIfNeeded(RepNodesToExpand, bUseOrdinaryOption, Mode, bUseMainClass, pNewRelRepNodes, NULL);
  KDN_CHECK_HR(hr, "ExpandIfNeeded");
  KDN_RETURN_OK;
}

// Drops the files whose representation type marks them as non-BOM, then expands the rest along the
// part-to-file relation. One resulting node is enough for TRUE and a user message; on FALSE the
// message stays NULL.
HRESULT KDNUserInterfaceUtil::CheckForBomRootNodes(const CATListValCATBaseUnknown_var& PdmNodesToCheck,
                                                   unsigned char* pbBomRootNodesExist, CATError** ppUserMessage) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckForBomRootNodes");
  KDN_CHECK_ASSERT(pbBomRootNodesExist != NULL);
  KDN_CHECK_ASSERT(ppUserMessage != NULL);
  // A message already held by the caller would be overwritten below, so the pointer must arrive
  // empty.
  KDN_CHECK_ASSERT(*ppUserMessage == NULL);
  *pbBomRootNodesExist = FALSE;

  // The representation types of non-BOM 3D documents; missing settings read
  // as empty.
  CATListValCATUnicodeString SettingNames, SettingValues;
  SettingNames.Append("RepTypeAttribute");
  SettingNames.Append("NonBom3DRepType");
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttributes(SettingNames, &SettingValues);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttributes");
  // The values are matched to the names by position, so the count is checked before they are
  // indexed.
  KDN_CHECK_ASSERT(SettingValues.Size() == 2);
  const CATUnicodeString usRepTypeAttribute = SettingValues[1];
  const CATUnicodeString usNonBom3DRepType = SettingValues[2];

  CATListValCATBaseUnknown_var NodesToCheck;
  // Filtering needs both the attribute name and the type list; if either is missing, every node is
  // checked.
  if (usRepTypeAttribute.GetLengthInChar() > 0 && usNonBom3DRepType.GetLengthInChar() > 0) {
    CATListValCATUnicodeString NonBom3DRepTypes;
    // With the setting "A|B", a file of type "A" is skipped and one of type "C" is checked.
    hr = KDNStringUtil::ConvertStringToList(usNonBom3DRepType, "|", &NonBom3DRepTypes);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    for (int i = 1; i <= PdmNodesToCheck.Size(); i++) {
      const KDNIPdmNode_var spIPdmNodeOnFile(PdmNodesToCheck[i]);
      KDN_CHECK_VAR(spIPdmNodeOnFile);
      CATUnicodeString usRepType;
      hr = spIPdmNodeOnFile->GetStringAttributeValue(usRepTypeAttribute, &usRepType);
      KDN_CHECK_HR(hr, "spIPdmNodeOnFile->GetStringAttributeValue");
      // Locate returns 0 for a text that isn't in the list.
      if (NonBom3DRepTypes.Locate(usRepType) == 0) NodesToCheck.Append(PdmNodesToCheck[i]);
    }
  } else {
    NodesToCheck = PdmNodesToCheck;
  }
  if (NodesToCheck.Size() == 0) {
    KDN_TRACE("no node to check");
    KDN_RETURN_OK;
  }

  CATUnicodeString usAttachRelationClassName;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usAttachRelationClassName);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pAttachRelation = NULL;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usAttachRelationClassName, &pAttachRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pAttachRelation != NULL);

  // The parts the files are attached to, read from the server.
  const KDNExpDlgRelExpandInfo ExpandInfo(pAttachRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var ExpandedNodes;
  hr = KDNExpandUtil::ExpandRelationOnMultipleNodes(NodesToCheck, ExpandInfo, NULL, &ExpandedNodes, NULL, TRUE, "",
                                                    FALSE);
  if (FAILED(hr)) {
    // A failed expansion is traced and not returned. Clearing the list discards partial results,
    // so the caller sees FALSE with S_OK, just as when no part is found.
    KDN_CHECK_HR_TRACE(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");
    ExpandedNodes.RemoveAll();
  }
  if (ExpandedNodes.Size() == 0) KDN_RETURN_OK;

  *pbBomRootNodesExist = TRUE;
  // The message names the first node found, however many there are; the return above guarantees
  // that entry 1 exists.
  const KDNIPdmObjNode_var spPdmNodeOnExpandedNode(ExpandedNodes[1]);
  KDN_CHECK_VAR(spPdmNodeOnExpandedNode);
  CATUnicodeString usDescription;
  hr = spPdmNodeOnExpandedNode->GetNodeDescriptionString(&usDescription);
  // A missing description doesn't stop the message, which is built with whatever text was
  // obtained.
  KDN_CHECK_HR_TRACE(hr, "spPdmNodeOnExpandedNode->GetNodeDescriptionString");
  *ppUserMessage = KDNMessageUtil::BomUsedAsNonBomNoUpdateError(usDescription);
  KDN_RETURN_OK;
}
