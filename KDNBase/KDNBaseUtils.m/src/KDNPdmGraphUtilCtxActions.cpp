// The state of the PDM context actions of a product in CATIA's product tree:
// from the schema's context actions of its structure relation, its part and
// its CATIA file, the session and the file's authoring tool.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"

namespace {

// The actions one of the three nodes decides, by name.
struct CaState {
  // The flags start as false, so an action the schema does not list is not offered unless
  // GetContextActionState sets another start value before the schema is read.
  bool Properties = false, CheckIn = false, CheckOut = false, CheckInAll = false, CheckOutAll = false;
  bool DuplicateDelete = false, DuplicateSupersede = false, Insert = false, Replace = false;
  bool OpenRelatedDrawings = false, SetSyncInfoToNode = false, UseBomPosFor2DCatProduct = false;
  bool Create = false, ForceLoadCatPart = false, GetOriginalGeometry = false, OpenInAras = false;
};

// Sets, for each context action of the schema node named in the table, its
// flag to whether the action is offered (not removed from CATIA windows).
// Duplicate and DuplicateStructure go to the value shared by part and file.
void CaReadActions(const KDNSchemaNode& SchemaNode, const char* const* ppcNames, int iCount, CaState* pState,
                   bool* pbDuplicate, bool* pbDuplicateStructure) {
  // Actions the schema does not list leave their flags untouched. This is what lets the caller set
  // defaults first and have the schema override them.
  const CATListValCATUnicodeString Actions = SchemaNode.GetContextActions();
  for (int i = 1; i <= Actions.Size(); i++) {
    const CATUnicodeString& usAction = Actions[i];
    // The table limits what a node may decide. An action that the schema lists but the table lacks
    // is skipped, even if it has a branch below.
    bool bListed = false;
    for (int j = 0; j < iCount && !bListed; j++) bListed = (usAction == ppcNames[j]);
    if (!bListed) continue;
    const bool bOffered = !SchemaNode.RemoveContextActionFromCatiaWindow(usAction);
    if (usAction == "Properties") pState->Properties = bOffered;
    else if (usAction == "CheckIn") pState->CheckIn = bOffered;
    else if (usAction == "CheckOut") pState->CheckOut = bOffered;
    else if (usAction == "CheckInAll") pState->CheckInAll = bOffered;
    else if (usAction == "CheckOutAll") pState->CheckOutAll = bOffered;
    else if (usAction == "Duplicate") *pbDuplicate = bOffered;
    else if (usAction == "DuplicateStructure") *pbDuplicateStructure = bOffered;
    else if (usAction == "DuplicateDelete") pState->DuplicateDelete = bOffered;
    else if (usAction == "DuplicateSupersede") pState->DuplicateSupersede = bOffered;
    else if (usAction == "Insert") pState->Insert = bOffered;
    else if (usAction == "Replace") pState->Replace = bOffered;
    else if (usAction == "OpenRelatedDrawings") pState->OpenRelatedDrawings = bOffered;
    else if (usAction == "SetSyncInfoToNode") pState->SetSyncInfoToNode = bOffered;
    else if (usAction == "UseBomPosFor2DCatProduct") pState->UseBomPosFor2DCatProduct = bOffered;
    else if (usAction == "Create") pState->Create = bOffered;
    else if (usAction == "OpenInAras") pState->OpenInAras = bOffered;
    else if (usAction == "ForceLoadCatPart") pState->ForceLoadCatPart = bOffered;
  }
}

// The lengths of these tables are passed as plain numbers in the calls below: 6, 14 and 15. A name
// added or removed here needs the matching change there, or the end of the table is missed or
// overrun.
const char* const kCaRelActions[] = {"Properties", "CheckIn", "CheckOut", "CheckInAll", "CheckOutAll",
                                     "SetSyncInfoToNode"};
const char* const kCaPartActions[] = {"Properties",  "CheckIn",   "CheckOut",          "CheckInAll",
                                      "CheckOutAll", "Duplicate", "DuplicateStructure", "DuplicateDelete",
                                      "DuplicateSupersede", "Insert", "Replace", "Create",
                                      "OpenInAras",  "SetSyncInfoToNode"};
const char* const kCaFileActions[] = {"Properties", "CheckIn",           "CheckOut",         "CheckInAll",
                                      "CheckOutAll", "Insert",           "Replace",          "OpenRelatedDrawings",
                                      "Duplicate",  "DuplicateStructure", "SetSyncInfoToNode", "UseBomPosFor2DCatProduct",
                                      "Create",     "OpenInAras",        "ForceLoadCatPart"};

// Callers pass null for states they do not want, so the pointer is tested here once for all flags
// written through this function.
void CaWrite(unsigned char* pbFlag, bool bValue) {
  if (pbFlag) *pbFlag = bValue ? TRUE : FALSE;
}

}  // namespace

// Reads the relation, part and file into separate states, merges them into the caller's flags and
// finally clears some for files of another authoring tool. The three nodes are optional. The
// structure mode and the file's non-BOM mark choose whether part or file decides where only one
// may.
HRESULT KDNPdmGraphUtil::GetContextActionState(
    const KDNIPdmRelNode_var& spIPdmRelNodeOnPartRel, const KDNIPdmObjNode_var& spIPdmObjNodeOnPartObj,
    const KDNIPdmObjNode_var& spIPdmObjNodeOnFileObj, unsigned char* pbProperties, unsigned char* pbCheckIn,
    unsigned char* pbCheckOut, unsigned char* pbCheckInAll, unsigned char* pbCheckOutAll, unsigned char* pbDuplicate,
    unsigned char* pbDuplicateStructure, unsigned char* pbDuplicateDelete, unsigned char* pbDuplicateSupersede,
    unsigned char* pbInsert, unsigned char* pbReplace, unsigned char* pbOpenRelatedDrawings,
    unsigned char* pbSetSyncInfoToNode, unsigned char* pbUseBomPosFor2DCatProduct, unsigned char* pbCreate,
    unsigned char* pbForceLoadCatPart, unsigned char* pbGetOriginalGeometry, unsigned char* pbOpenInAras,
    unsigned char* pbFetchPartNumber, unsigned char* pbFetchNomenclature, unsigned char* pbMultishape) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetContextActionState");
  const bool bBomMode = KDNPdmSessionUtil::UseBomPartStructure() ? true : false;
  // The part decides in BOM mode, also when there is no file node. A non-BOM file turns this
  // round, and outside BOM mode the file decides.
  bool bPartDriven = bBomMode;
  bool bNonBomFile = false;
  HRESULT hr = S_OK;
  if (bBomMode && !!spIPdmObjNodeOnFileObj) {
    unsigned char bIsNonBom = FALSE;
    hr = KDNInfoUtil::GetIsNonBomFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnFileObj), &bIsNonBom);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetIsNonBomFromPdm");
    bNonBomFile = bIsNonBom ? true : false;
    bPartDriven = !bNonBomFile;
  }

  CATUnicodeString usCacheFileItemProperty;
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadCacheFileItemProperty", &usCacheFileItemProperty, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute CadCacheFileItemProperty");
  // An empty session attribute switches GetOriginalGeometry off for both part and file, whatever
  // their schema says.
  const bool bCacheProperty = usCacheFileItemProperty.GetLengthInChar() > 0;

  // Part and file share these two values and the file is read last. If both list Duplicate, the
  // file's answer stands; if the file does not list it, the part's answer is kept.
  bool bDuplicate = false, bDuplicateStructure = false;

  CaState Rel;
  if (!!spIPdmRelNodeOnPartRel) {
    KDNSchemaRelation* pPartRelSchemaRelation = NULL;
    hr = spIPdmRelNodeOnPartRel->GetSchemaRelationPtr(&pPartRelSchemaRelation);
    KDN_CHECK_HR(hr, "spIPdmRelNodeOnPartRel->GetSchemaRelationPtr");
    KDN_CHECK_ASSERT(pPartRelSchemaRelation != NULL);
    // The relation table contains neither of the two duplicate actions, so the required arguments
    // can point to one dummy.
    bool bIgnored = false;
    CaReadActions(*pPartRelSchemaRelation, kCaRelActions, 6, &Rel, &bIgnored, &bIgnored);
  }

  CaState Part;
  if (!!spIPdmObjNodeOnPartObj) {
    // These actions are offered by default and have to be set before CaReadActions. The schema
    // then turns one off by listing it as removed from the CATIA windows.
    Part.Insert = Part.Replace = Part.Create = true;
    KDNSchemaObject* pPartObjSchemaObject = NULL;
    hr = spIPdmObjNodeOnPartObj->GetSchemaObjectPtr(&pPartObjSchemaObject);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnPartObj->GetSchemaObjectPtr");
    KDN_CHECK_ASSERT(pPartObjSchemaObject != NULL);
    CaReadActions(*pPartObjSchemaObject, kCaPartActions, 14, &Part, &bDuplicate, &bDuplicateStructure);
    // Asked for directly, because this action is in none of the tables and so does not have to be
    // listed among the context actions.
    Part.GetOriginalGeometry =
        bCacheProperty && !pPartObjSchemaObject->RemoveContextActionFromCatiaWindow("GetOriginalGeometry");
    // This flag is only ever set to TRUE here and in the file branch, not to FALSE. The caller has
    // to initialize it, and its value stands when no method is configured or both nodes are
    // missing.
    if (pbFetchNomenclature && KDNPdmSessionUtil::FetchNomenclatureMethod().GetLengthInChar() > 0)
      *pbFetchNomenclature = TRUE;
  } else {
    // Without a part node Insert and Replace remain possible, but Create stays false.
    Part.Insert = Part.Replace = true;
  }

  CaState File;
  // Set outside the branch, so these three defaults also hold when there is no file node. Create,
  // in contrast, needs one.
  File.Insert = File.Replace = File.ForceLoadCatPart = true;
  if (!!spIPdmObjNodeOnFileObj) {
    // A non-BOM file in BOM mode offers Create only if the session allows BOM objects below it.
    // This too is a start value that a listed Create action replaces.
    File.Create = (bBomMode && bNonBomFile) ? (KDNPdmSessionUtil::AllowBomInNonBomStructure() ? true : false) : true;
    KDNSchemaObject* pFileObjSchemaObject = NULL;
    hr = spIPdmObjNodeOnFileObj->GetSchemaObjectPtr(&pFileObjSchemaObject);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnFileObj->GetSchemaObjectPtr");
    KDN_CHECK_ASSERT(pFileObjSchemaObject != NULL);
    CaReadActions(*pFileObjSchemaObject, kCaFileActions, 15, &File, &bDuplicate, &bDuplicateStructure);
    File.GetOriginalGeometry =
        bCacheProperty && !pFileObjSchemaObject->RemoveContextActionFromCatiaWindow("GetOriginalGeometry");
    if (pbFetchNomenclature && KDNPdmSessionUtil::FetchNomenclatureMethod().GetLengthInChar() > 0)
      *pbFetchNomenclature = TRUE;
  }

  // Insert, Replace, Create and GetOriginalGeometry are taken from one node alone, since merging
  // would offer an action that the deciding node has removed.
  const CaState& Decider = bPartDriven ? Part : File;
  CaWrite(pbProperties, Rel.Properties || Part.Properties || File.Properties);
  // When the part decides, one of the three nodes offering the action is enough. Otherwise only
  // the file counts: a CheckIn offered by the part alone gives TRUE in the first case and FALSE in
  // the second.
  CaWrite(pbCheckIn, bPartDriven ? (Rel.CheckIn || Part.CheckIn || File.CheckIn) : File.CheckIn);
  CaWrite(pbCheckOut, bPartDriven ? (Rel.CheckOut || Part.CheckOut || File.CheckOut) : File.CheckOut);
  CaWrite(pbCheckInAll, bPartDriven ? (Rel.CheckInAll || Part.CheckInAll || File.CheckInAll) : File.CheckInAll);
  CaWrite(pbCheckOutAll, bPartDriven ? (Rel.CheckOutAll || Part.CheckOutAll || File.CheckOutAll) : File.CheckOutAll);
  CaWrite(pbDuplicate, bDuplicate);
  CaWrite(pbDuplicateStructure, bDuplicateStructure);
  CaWrite(pbDuplicateDelete, Part.DuplicateDelete);
  CaWrite(pbDuplicateSupersede, Part.DuplicateSupersede);
  CaWrite(pbInsert, Decider.Insert);
  CaWrite(pbReplace, Decider.Replace);
  CaWrite(pbOpenRelatedDrawings, File.OpenRelatedDrawings);
  CaWrite(pbSetSyncInfoToNode, Part.SetSyncInfoToNode || Rel.SetSyncInfoToNode || File.SetSyncInfoToNode);
  // The schema's answer is not enough here: the session must also use 2D products.
  CaWrite(pbUseBomPosFor2DCatProduct,
          File.UseBomPosFor2DCatProduct && KDNPdmSessionUtil::Use2DCatProduct() ? true : false);
  CaWrite(pbCreate, Decider.Create);
  CaWrite(pbForceLoadCatPart, File.ForceLoadCatPart);
  CaWrite(pbGetOriginalGeometry, Decider.GetOriginalGeometry);
  CaWrite(pbOpenInAras, File.OpenInAras || Part.OpenInAras);
  CaWrite(pbFetchPartNumber, KDNPdmSessionUtil::FetchPartnumberMethod().GetLengthInChar() > 0);
  CaWrite(pbMultishape, KDNPdmSessionUtil::UseMultishape() ? true : false);

  // Objects of another authoring tool are not duplicated, inserted or
  // created from CATIA.
  if (!!spIPdmObjNodeOnFileObj && KDNSchemaUtil::CheckForCadOwner()) {
    const KDNIPdmNode_var spIPdmNodeOnFileObj(spIPdmObjNodeOnFileObj);
    KDN_CHECK_VAR(spIPdmNodeOnFileObj);
    if (spIPdmNodeOnFileObj->BelongsToExternalAuthoringTool()) {
      // This step must follow the writes above, which would otherwise set the flags again. The
      // states for properties, check-in and check-out are not in the list and keep their values.
      unsigned char* const Cleared[] = {pbDuplicate,       pbDuplicateStructure, pbDuplicateDelete,
                                        pbDuplicateSupersede, pbInsert,          pbReplace,
                                        pbOpenRelatedDrawings, pbSetSyncInfoToNode, pbCreate,
                                        pbForceLoadCatPart};
      for (unsigned char* pbFlag : Cleared) CaWrite(pbFlag, false);
    }
  }
  KDN_RETURN_OK;
}
