// The PDM workshop's headers that the schema calls for: expand, custom
// expand, custom action and set configuration. The rep-node context menus
// build the same identifiers from the same schema elements.

#include <set>
#include <string>

#include "CATListOfCATUnicodeString.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmWks.h"
#include "KDNPdmWksCtxCusActionCmdHdr.h"
#include "KDNPdmWksCtxCustomExpandCmdHdr.h"
#include "KDNPdmWksCtxExpandCmdHdr.h"
#include "KDNPdmWksCtxExpandMultiCmdHdr.h"
#include "KDNPdmWksSetCfgInfoOnRelsCmdHdr.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"

namespace {

// Turns the current schema into command headers for expanding, custom actions and setting
// configuration. Each of the four steps called by CreateCommands fetches the schema, walks its
// relations, objects or PDM trees and passes every element to a helper; the innermost helper makes
// one header. Expand and custom expand identifiers are put together here from schema names, while
// the action identifiers come ready-made from the schema nodes. The schema's lists count from 1,
// as do the CATIA lists filled from them.
const char* const PdmWksAddBomChild = "AddBomChild";

// Narrows a text for the header constructors that take CATString. It serves titles of expand
// headers as well as identifiers; action titles stay CATUnicodeString.
CATString PdmWksId(const CATUnicodeString& usText) { return CATString(usText.ConvertToStdString().c_str()); }

// The caller's pointer is cleared first and set only at the end, so it holds null until a schema
// has been found. The callers use the schema without releasing it.
HRESULT PdmWksCurrentSchema(KDNSchema** ppSchema) {
  *ppSchema = nullptr;
  KDNSchema* pSchema = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  *ppSchema = pSchema;
  return S_OK;
}

}  // namespace

HRESULT KDNPdmWks::CreateExpandCmdHeaders() {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateExpandCmdHeaders");
  // Read once, so all relations are treated alike within one run.
  const bool bBomInNonBom = KDNPdmSessionUtil::AllowBomInNonBomStructure() ? true : false;
  KDNSchema* pSchema = nullptr;
  HRESULT hr = PdmWksCurrentSchema(&pSchema);
  if (FAILED(hr)) return hr;
  const CATUnicodeString usSystem = pSchema->GetSystem();
  for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
    KDNSchemaRelation* pRelation = nullptr;
    KDN_CHECK_HR(pSchema->GetRelationPtr(i, &pRelation), "pSchema->GetRelationPtr");
    KDN_CHECK_ASSERT(pRelation != NULL);
    // Both directions of a relation get headers of their own, kept apart by "->" and "<-" in the
    // identifier. Take a relation with both directions, multiple expand on for both, BOM children
    // allowed and no level headers: left to right gives three headers and right to left two.
    for (const bool bLeftToRight : {true, false}) {
      KDNSchemaRelationship* pDirection =
          bLeftToRight ? pRelation->GetLeftToRightRelationshipPtr() : pRelation->GetRightToLeftRelationshipPtr();
      // A relation may have only one direction; the missing one is skipped and is no error.
      if (!pDirection) continue;
      const CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(pDirection->GetDisplayName(), FALSE);
      // The schema value is a text, and only exactly "true" counts; "True" or "1" would give no
      // multi-expand header.
      if (pDirection->GetMultipleExpand() == "true") {
        KDN_CHECK_HR(CreateExpandCmdHeader(TRUE, bLeftToRight, pRelation, usSystem, usTitle, ""),
                     "CreateExpandCmdHeader");
        // The variant with BOM children exists only from left to right, in addition to the plain
        // multi-expand header.
        if (bLeftToRight && bBomInNonBom)
          KDN_CHECK_HR(CreateExpandCmdHeader(TRUE, bLeftToRight, pRelation, usSystem, usTitle, PdmWksAddBomChild),
                       "CreateExpandCmdHeader");
      }
      // Made for every direction present, whatever the multi-expand setting.
      KDN_CHECK_HR(CreateExpandCmdHeader(FALSE, bLeftToRight, pRelation, usSystem, usTitle, ""),
                   "CreateExpandCmdHeader");
      // Adds four more headers to this direction, one per level extension.
      if (pDirection->GetSetMultiExpandLevels())
        KDN_CHECK_HR(CreateMultiExpandLevelsExpandCmdHeaders(bLeftToRight, pRelation, usSystem),
                     "CreateMultiExpandLevelsExpandCmdHeaders");
    }
  }
  return S_OK;
}

// usIdExtension does two jobs: it selects the variant of the expansion and it ends the identifier.
// It is empty for a plain header, PdmWksAddBomChild for the BOM variant, or one of the level
// extensions.
HRESULT KDNPdmWks::CreateExpandCmdHeader(CATBoolean bMultiExpand, CATBoolean bLeftToRight,
                                         KDNSchemaRelation* pRelation, const CATUnicodeString& usSystem,
                                         const CATUnicodeString& usTitle, const CATUnicodeString& usIdExtension) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateExpandCmdHeader");
  KDN_CHECK_ASSERT(pRelation);
  CATUnicodeString usSuffix;
  unsigned char bBomChildren = FALSE;
  if (usIdExtension == PdmWksAddBomChild) {
    // The translated suffix goes into the title only. The identifier gets the untranslated
    // extension, so it does not change with the user's language.
    usSuffix = CATUnicodeString(" ") +
               CATMsgCatalog::BuildMessage(
                   "KDNCtxExpandMultiWithBomChildrenCmdHdr",
                   "KDNCtxExpandMultiWithBomChildrenCmdHdr.KDNPdmWksCtxExpandMultiWithBomChildrenCmdHdr.Extension",
                   NULL, 0, "");
    bBomChildren = TRUE;
  }
  CATUnicodeString usLevels[4];
  KDN_CHECK_HR(KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions(&usLevels[0], &usLevels[1], &usLevels[2],
                                                                 &usLevels[3]),
               "KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions");
  // Paired by index with usLevels, so the order must stay that of
  // GetMultiExpandLevelsIdExtensions.
  static const int LevelValues[4] = {1, 2, 3, -1};
  unsigned char bLevelsSet = FALSE;
  int iLevels = 0;
  for (int i = 0; i < 4; i++) {
    // An extension equal to usLevels[2] sets bLevelsSet and gives iLevels 3. Without a match the
    // flag stays FALSE and iLevels 0. The four texts must be distinct and not empty: an empty one
    // would match the plain headers, whose extension is empty too.
    if (usIdExtension == usLevels[i]) {
      bLevelsSet = TRUE;
      iLevels = LevelValues[i];
      break;
    }
  }
  const KDNExpDlgRelExpandInfo Info(pRelation, bLeftToRight ? 1 : 0, bMultiExpand ? 1 : 0, FALSE, bBomChildren,
                                    bLevelsSet, iLevels, FALSE);
  // The parts are joined without separators. With system "S", relation "R" and info "I", the
  // multi-expand header with BOM children from left to right becomes
  // "MultiExpandSR->IAddBomChild". Any change to the order or the texts has to be made wherever
  // the identifier is built again for a lookup.
  CATUnicodeString usId(bMultiExpand ? "MultiExpand" : "SingleExpand");
  usId += usSystem;
  usId += pRelation->GetName();
  usId += bLeftToRight ? "->" : "<-";
  usId += pRelation->GetInfo();
  usId += usIdExtension;
  CATUnicodeString usHeaderTitle = usTitle;
  // Falls back to the extension, so that a level header whose catalogue text is missing still
  // shows something. A plain header without a title keeps the empty one.
  if (usHeaderTitle.GetLengthInChar() == 0 && usIdExtension.GetLengthInChar() > 0) usHeaderTitle = usIdExtension;
  KDNCmdHdr* pHdr = nullptr;
  if (bMultiExpand)
    pHdr = new (std::nothrow)
        KDNPdmWksCtxExpandMultiCmdHdr(PdmWksId(usId), "KDNExpandCmd", PdmWksId(usHeaderTitle + usSuffix), Info);
  else
    pHdr = new (std::nothrow) KDNPdmWksCtxExpandCmdHdr(PdmWksId(usId), "KDNExpandCmd", PdmWksId(usHeaderTitle), Info);
  // Unlike the fixed headers, where a failed allocation passes silently, a missing header is
  // checked for here.
  KDN_CHECK_ASSERT(pHdr != NULL);
  return S_OK;
}

HRESULT KDNPdmWks::CreateMultiExpandLevelsExpandCmdHeaders(CATBoolean bLeftToRight, KDNSchemaRelation* pRelation,
                                                           const CATUnicodeString& usSystem) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateMultiExpandLevelsExpandCmdHeaders");
  CATUnicodeString usLevels[4];
  KDN_CHECK_HR(KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions(&usLevels[0], &usLevels[1], &usLevels[2],
                                                                 &usLevels[3]),
               "KDNGlobVarsUtil::GetMultiExpandLevelsIdExtensions");
  for (const CATUnicodeString& usExtension : usLevels) {
    // The extension is also the message key in the KDNUI catalogue. If the key is unknown, the
    // default is an empty text and CreateExpandCmdHeader falls back to the extension.
    const CATUnicodeString usTitle =
        CATMsgCatalog::BuildMessage("KDNUI", usExtension.ConvertToStdString().c_str(), NULL, 0, "");
    // FALSE makes these headers of the single-expand class with "SingleExpand" identifiers; the
    // number of levels travels in the expand info instead.
    KDN_CHECK_HR(CreateExpandCmdHeader(FALSE, bLeftToRight, pRelation, usSystem, usTitle, usExtension),
                 "CreateExpandCmdHeader");
  }
  return S_OK;
}

HRESULT KDNPdmWks::CreateCustomExpandCmdHeaders() {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateCustomExpandCmdHeaders");
  KDNSchema* pSchema = nullptr;
  HRESULT hr = PdmWksCurrentSchema(&pSchema);
  if (FAILED(hr)) return hr;
  const CATUnicodeString usSystem = pSchema->GetSystem();
  const CATUnicodeString usCustomization = pSchema->GetCustomization();
  for (int i = 1; i <= pSchema->GetPdmTreeCount(); i++) {
    KDNPdmTree* pPdmTree = nullptr;
    KDN_CHECK_HR(pSchema->GetPdmTreePtr(i, &pPdmTree), "pSchema->GetPdmTreePtr");
    KDN_CHECK_ASSERT(pPdmTree != NULL);
    CATUnicodeString usTitle;
    if (pPdmTree->GetDisplayName().GetLengthInChar() > 0)
      usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(pPdmTree->GetDisplayName(), FALSE);
    // Catches both a tree without a display name and a display name whose translation is empty;
    // the tree's own name is then the title.
    if (usTitle.GetLengthInChar() == 0) usTitle = pPdmTree->GetName();
    KDN_CHECK_HR(CreateCustomExpandCmdHeader(usSystem, usCustomization, usTitle, pPdmTree),
                 "CreateCustomExpandCmdHeader");
  }
  return S_OK;
}

HRESULT KDNPdmWks::CreateCustomExpandCmdHeader(const CATUnicodeString& usSystem,
                                               const CATUnicodeString& usCustomization,
                                               const CATUnicodeString& usTitle, KDNPdmTree* pPdmTree) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateCustomExpandCmdHeader");
  KDN_CHECK_ASSERT(pPdmTree);
  // System "S", customization "C" and tree "T" give "PdmTreeSCT". Tree names must be unique within
  // the schema, or two trees would share an identifier.
  const CATUnicodeString usId = CATUnicodeString("PdmTree") + usSystem + usCustomization + pPdmTree->GetName();
  KDNCmdHdr* pHdr = new (std::nothrow)
      KDNPdmWksCtxCustomExpandCmdHdr(PdmWksId(usId), "KDNCustomExpandCmd", PdmWksId(usTitle), pPdmTree);
  KDN_CHECK_ASSERT(pHdr != NULL);
  return S_OK;
}

HRESULT KDNPdmWks::CreateCustomActionCmdHeaders() {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateCustomActionCmdHeaders");
  KDNSchema* pSchema = nullptr;
  HRESULT hr = PdmWksCurrentSchema(&pSchema);
  if (FAILED(hr)) return hr;
  for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pObject = nullptr;
    KDN_CHECK_HR(pSchema->GetObjectPtr(i, &pObject), "pSchema->GetObjectPtr");
    // Objects here and relations below go through the same helper as schema nodes; it also does
    // the null check that this loop leaves out.
    KDN_CHECK_HR(CreateCusActCmdHdrsForSchemaNode(pObject), "CreateCusActCmdHdrsForSchemaNode");
  }
  for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
    KDNSchemaRelation* pRelation = nullptr;
    KDN_CHECK_HR(pSchema->GetRelationPtr(i, &pRelation), "pSchema->GetRelationPtr");
    KDN_CHECK_HR(CreateCusActCmdHdrsForSchemaNode(pRelation), "CreateCusActCmdHdrsForSchemaNode");
  }
  return S_OK;
}

HRESULT KDNPdmWks::CreateCusActCmdHdrsForSchemaNode(KDNSchemaNode* pSchemaNode) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateCusActCmdHdrsForSchemaNode");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  CATListValCATUnicodeString CustomActionNames, CmdHeaderIds;
  // Only the action names and header identifiers are wanted, so the four other outputs are passed
  // as null.
  KDN_CHECK_HR(pSchemaNode->GetCustomContextActionInfo(&CustomActionNames, nullptr, nullptr, nullptr, nullptr,
                                                       &CmdHeaderIds),
               "pSchemaNode->GetCustomContextActionInfo");
  // The lists are parallel: entry i of one belongs to entry i of the other. Equal sizes are
  // checked before the loop indexes both. Two empty lists are fine and give no header.
  KDN_CHECK_ASSERT(CustomActionNames.Size() == CmdHeaderIds.Size());
  for (int i = 1; i <= CustomActionNames.Size(); i++)
    KDN_CHECK_HR(CreateCustomActionCmdHeader(CustomActionNames[i], CmdHeaderIds[i]), "CreateCustomActionCmdHeader");
  return S_OK;
}

HRESULT KDNPdmWks::CreateCustomActionCmdHeader(const CATUnicodeString& usActionName,
                                               const CATUnicodeString& usHeaderId) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateCustomActionCmdHeader");
  // The action name is the key for the title and, untranslated, the header's argument, so the
  // command receives the same name in every language.
  const CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(usActionName, TRUE);
  KDNCmdHdr* pHdr = new (std::nothrow)
      KDNPdmWksCtxCusActionCmdHdr(PdmWksId(usHeaderId), "KDNCusCtxActionCmd", usTitle, usActionName);
  KDN_CHECK_ASSERT(pHdr != NULL);
  KDN_TRACE_LINE("KDNPdmWks::CreateCustomActionCmdHeader -> created '", usHeaderId.ConvertToStdString().c_str(),
                 "' / '", usActionName.ConvertToStdString().c_str(), "'");
  return S_OK;
}

HRESULT KDNPdmWks::CreateSetCfgInfoOnRelsCmdHeaders() {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateSetCfgInfoOnRelsCmdHeaders");
  KDNSchema* pSchema = nullptr;
  HRESULT hr = PdmWksCurrentSchema(&pSchema);
  if (FAILED(hr)) return hr;
  for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
    KDNSchemaRelation* pRelation = nullptr;
    KDN_CHECK_HR(pSchema->GetRelationPtr(i, &pRelation), "pSchema->GetRelationPtr");
    KDN_CHECK_HR(CreateSetCfgInfoOnRelsForSchemaRelation(pRelation), "CreateSetCfgInfoOnRelsForSchemaRelation");
  }
  return S_OK;
}

HRESULT KDNPdmWks::CreateSetCfgInfoOnRelsForSchemaRelation(KDNSchemaRelation* pSchemaRelation) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateSetCfgInfoOnRelsForSchemaRelation");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  CATListValCATUnicodeString SetCfgInfoActions, CmdHeaderIds;
  KDN_CHECK_HR(pSchemaRelation->GetSetCfgInfoOnRelsInfo(&SetCfgInfoActions, &CmdHeaderIds),
               "pSchemaRelation->GetSetCfgInfoOnRelsInfo");
  // As with custom actions, the two lists are read in step and must have the same length.
  KDN_CHECK_ASSERT(SetCfgInfoActions.Size() == CmdHeaderIds.Size());
  for (int i = 1; i <= SetCfgInfoActions.Size(); i++)
    KDN_CHECK_HR(CreateSetCfgInfoOnRelsCmdHeader(SetCfgInfoActions[i], CmdHeaderIds[i]),
                 "CreateSetCfgInfoOnRelsCmdHeader");
  return S_OK;
}

HRESULT KDNPdmWks::CreateSetCfgInfoOnRelsCmdHeader(const CATUnicodeString& usAction,
                                                   const CATUnicodeString& usHeaderId) {
  KDN_DEBUG_SCOPE("KDNPdmWks::CreateSetCfgInfoOnRelsCmdHeader");
  // The same four identifiers come once per relation, each time with the
  // same command and argument: a header identical to one that exists is not
  // made again (the registry would answer the identifier with one of them).
  CATCommandHeader* pExisting = nullptr;
  // A failed lookup only means that the identifier is still free, so it is not reported and the
  // header is made below.
  if (SUCCEEDED(CATAfrGetCommandHeader(PdmWksId(usHeaderId), pExisting)) && pExisting) {
    const KDNPdmWksSetCfgInfoOnRelsCmdHdr* pSame = dynamic_cast<KDNPdmWksSetCfgInfoOnRelsCmdHdr*>(pExisting);
    // All three conditions must hold: the class, an argument and the same action. With three
    // relations that each bring the same four entries, the first makes four headers and the other
    // eight calls return here. A header with this identifier but another class or action does not
    // count as the same, and a new one is made.
    if (pSame && pSame->GetOwnedArgument() && *pSame->GetOwnedArgument() == usAction) return S_OK;
  }
  const CATUnicodeString usTitle = KDNSchemaUtil::GetCurrentSchemaNlsString(usAction, TRUE);
  KDNCmdHdr* pHdr = new (std::nothrow)
      KDNPdmWksSetCfgInfoOnRelsCmdHdr(PdmWksId(usHeaderId), "KDNSetCfgInfoOnRelsCmd", usTitle, usAction);
  KDN_CHECK_ASSERT(pHdr != NULL);
  return S_OK;
}
