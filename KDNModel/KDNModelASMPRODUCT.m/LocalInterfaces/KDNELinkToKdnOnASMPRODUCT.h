#ifndef KDNELinkToKdnOnASMPRODUCT_h
#define KDNELinkToKdnOnASMPRODUCT_h
// Data extension of CATIA's product late type "ASMPRODUCT" implementing
// KDNILinkToKdn: from one CATIA product (instance or reference) to the PDM
// nodes that stand for it (its PDM part, the structure relation of an
// instance, the PDM object of its CATIA file) and to the tree nodes of the
// open PDM windows that show it.
//
// The extension keeps no handle to any PDM node or tree node: every answer is
// looked up anew in the load registry, the product structure, the product
// node data (KDNIPsnNode) and the trees of the open PDM windows. It keeps
// three part numbers only (set at load, last read from the product, derived
// from the file name), from which it derives the part number for link: the
// CATIA part number under which the load registry keeps the product's PDM
// data.
//
// Sources of the operations, by group:
//   KDNELinkToKdnOnASMPRODUCT.cpp           late type, construction, part
//                                           number for link, PDM part
//   KDNELinkToKdnOnASMPRODUCTStructure.cpp  product-structure PDM nodes
//   KDNELinkToKdnOnASMPRODUCTWindows.cpp    the walk down a PDM window's tree
//   KDNELinkToKdnOnASMPRODUCTHighlight.cpp  the PDM windows that show the
//                                           product and their highlight
//   KDNELinkToKdnOnASMPRODUCTFiles.cpp      the CATIA-file side

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNILinkToKdn.h"

class CATListValKDNPartInstanceInfo;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;
class KDNIRepNode_var;
class KDNPartInstanceInfo;

class KDNELinkToKdnOnASMPRODUCT : public KDNILinkToKdn {
  CATDeclareClass;

 public:
  KDNELinkToKdnOnASMPRODUCT();
  ~KDNELinkToKdnOnASMPRODUCT() override;

  // ---- KDNILinkToKdn, in the interface's order ----
  // Whether the product has a PDM node in the product structure: for an
  // instance the structure relation registered for its instance name (else
  // its PDM part), for a reference its PDM part. A broken link has none.
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) override;
  // Highlights every tree node of the PDM window that shows the product in
  // its part structure. Nothing shown anywhere is an internal error (callers
  // ask first).
  HRESULT HighlightProdStrucNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow,
                                 CATFrmWindow** ppFrmWindowWhereHighlighted) override;
  // The PDM object of the product's CATIA file. Broken links, embedded
  // components and products to be duplicated have none.
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 CATBoolean bFatherIs2DCatProduct) override;
  // Highlights the tree nodes that show the product's CATIA file.
  HRESULT HighlightCatiaFileNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow,
                                 CATFrmWindow** ppFrmWindowWhereHighlighted) override;
  // For a reference its CATIA-file PDM object, for an instance the file
  // relation registered for it; whether part number or version differ.
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 CATBoolean* pbNameOrVersionDiffers) override;
  // The structure relation, the PDM part and the CATIA-file object of the
  // product, each asked for only when its output is given. Every output
  // given is written: a node of this product or a null handle, never a value
  // left from an earlier call.
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                     KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) override;
  // Records the part number the product was loaded under; renames the
  // product when its own part number differs.
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString& usCatiaPartNumber) override;
  // The part number for link and whether it changed since it was last read
  // or set at load.
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean bLoadDocument,
                                    CATBoolean* pbChanged) override;

  // ---- members outside the interface ----
  // The PDM part registered under this product's part number for link (the
  // handle is only checked). None registered: a failure and a null output,
  // with the registry's look-up error, or without any error for a caller
  // that only asks whether the part exists (bAbsenceIsNoError).
  HRESULT GetCorrespondingPartPdmObjNode(const CATIProduct_var& spIProductOnReference,
                                         KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                                         CATBoolean bAbsenceIsNoError = FALSE);
  // Accepts the structure relation found for the instance when its child's
  // part number is the instance's (or its original multishape part number,
  // or the part of the loaded child file in BOM mode); E_FAIL and null
  // outputs otherwise.
  HRESULT GetKdnStructureNodes(const CATIProduct_var& spIProductOnPsnInstance,
                               const KDNIPdmRelNode_var& spIPdmRelNodeOnCorrespondingPdmNode,
                               KDNIPdmRelNode_var* pspIPdmRelNode, KDNIPdmObjNode_var* pspIPdmObjNode);
  // The tree nodes that show the product in its part structure (appended)
  // and the PDM window they were found in (when *ppFrmWindow is null).
  HRESULT GetCorrespondingProdStrucRepNodes(CATListValCATBaseUnknown_var* pProdStrucRepNodes,
                                            CATFrmWindow** ppFrmWindow);
  // From a root tree node down the path (one step per record) to the
  // relation node of the product instance; the root itself for an empty
  // path. A step that cannot be made: E_FAIL.
  HRESULT GetTargetProdStrucRepNode(const KDNIRepNode_var& spIRepNodeOnRootNode,
                                    const CATListValKDNPartInstanceInfo& PathToRootPartInstanceInfoList,
                                    KDNIRepNode_var* pspIRepNodeOnTargetProdStrucNode);
  // One step down from a part tree node: the child part node placed under
  // the record's instance name. Not exactly one: E_FAIL.
  HRESULT ExpandToChildPart(const KDNIRepNode_var& spIRepNodeOnPartNode, const KDNPartInstanceInfo& PartInstanceInfo,
                            KDNIRepNode_var* pspIRepNodeOnChildPart);

  // CATIA-file side.
  // Whether the PDM file object carries the product's part number and the
  // version of the file the load registry holds for it (every doubt: equal).
  // *pbPartNumbersMatch (when given) tells whether both part numbers were
  // read, not empty, and equal.
  HRESULT CheckNameAndVersion(const CATIProduct_var& spIProduct, const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                              CATBoolean* pbIsEqual, CATBoolean* pbPartNumbersMatch = nullptr);
  // The same for the child file of a file relation; *pspMatchedChild (when
  // given) receives the child file when the part numbers matched so.
  HRESULT CheckNameAndVersion(const CATIProduct_var& spIProduct,
                              const KDNIPdmRelNode_var& spIPdmRelNodeOnFileToFileRelation, CATBoolean* pbIsEqual,
                              KDNIPdmObjNode_var* pspMatchedChild = nullptr);
  // FileStrucPdmNodeExists with, for an instance, the child file of the
  // relation found when its part number was read equal to the instance's
  // (null otherwise): such a relation is the instance's own, and its child
  // the instance's part (GetKdnStructureNodes would accept it as it is).
  HRESULT FileStrucNodes(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNameOrVersionDiffers,
                         KDNIPdmObjNode_var* pspMatchedChild);
  // Whether the product's PDM file still carries the part number read from
  // the product and the file name formed from the part number set at load.
  HRESULT CheckForIndependentNativeFileNameChange(CATBoolean* pbChangeBecauseOfIndependentNativeFileName);
  // The tree nodes of the open PDM windows that show the product's CATIA
  // file (the list is replaced).
  HRESULT GetCorrespondingCatiaFileRepNodes(CATListValCATBaseUnknown_var* pCatiaFileRepNodes);
  // The CATIA file nodes of that name below the non-BOM children of the part
  // a product-structure tree node shows (the list is replaced).
  HRESULT GetRelatedCatiaFileNodes(const KDNIRepNode_var& spIRepNodeOnProdStrucNode, const CATUnicodeString& usFileName,
                                   CATListValCATBaseUnknown_var* pCatiaFileRepNodes);

 private:
  KDNELinkToKdnOnASMPRODUCT(const KDNELinkToKdnOnASMPRODUCT&) = delete;
  KDNELinkToKdnOnASMPRODUCT& operator=(const KDNELinkToKdnOnASMPRODUCT&) = delete;

  // The answers as worked out each time (the public ones give an answer
  // kept for the grouping walk again, KDNSyncWalkAnswers).
  HRESULT WorkOutProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                        KDNIPdmObjNode_var* pspIPdmObjNodeOnPart);
  HRESULT WorkOutCatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                        CATBoolean bFatherIs2DCatProduct);
  HRESULT WorkOutFileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                        CATBoolean* pbNameOrVersionDiffers,
                                        KDNIPdmObjNode_var* pspMatchedChild = nullptr);
  // The session switches the corresponding nodes of a run of kept look-ups
  // are kept under (KDNLoadManager::KeptCorrespondingNodes).
  static unsigned int CorrespondingLookUpSwitches();
  // The registry's relation of an instance, found by the instance's key
  // "parent part number/instance name" (null when there is none). With
  // bOnlyRegistered a name without a registered link is not looked up, as
  // the look-up would only build an error to be forgotten.
  static KDNIPdmRelNode_var PdmRelationForInstance(const CATUnicodeString& usParentPartNumber,
                                                   const CATUnicodeString& usName, bool bOnlyRegistered);

  CATUnicodeString m_usCatiaPartNumberSetAtLoad;
  CATUnicodeString m_usCatiaPartNumberFromPsn;
  // Whether the part number set at load is one and differs from the one of
  // the product structure: -1 not yet compared since either was set.
  signed char m_iSetAtLoadDiffers = -1;
  CATUnicodeString m_usCatiaPartNumberFromFileName;
  CATBoolean m_bLogPdmUpdFileInfoInPerfLog;
};

#endif
