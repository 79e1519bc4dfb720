#ifndef KDNILinkToKdn_h
#define KDNILinkToKdn_h
// From a CATIA product to its PDM nodes (product-structure relation, part object,
// CATIA file object) and the tree nodes that show them, and the part number kept
// for the link. Implemented on ASMPRODUCT.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

class CATFrmWindow;
class CATUnicodeString;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
class KDNIPdmRelNode_var;

extern ExportedByKDNInterfaces const IID IID_KDNILinkToKdn;

class ExportedByKDNInterfaces KDNILinkToKdn : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                         KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) = 0;
  virtual HRESULT HighlightProdStrucNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow,
                                         CATFrmWindow** ppFrmWindowWhereHighlighted) = 0;
  virtual HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                         CATBoolean bFatherIs2DCatProduct) = 0;
  virtual HRESULT HighlightCatiaFileNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow,
                                         CATFrmWindow** ppFrmWindowWhereHighlighted) = 0;
  virtual HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                         CATBoolean* pbNameOrVersionDiffers) = 0;
  virtual HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist,
                                             KDNIPdmRelNode_var* pspIPdmRelNodeOnPartRel,
                                             KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                             KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) = 0;
  virtual HRESULT SetCatiaPartNumberForLink(const CATUnicodeString& usCatiaPartNumber) = 0;
  virtual HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber,
                                            CATBoolean bLoadDocument, CATBoolean* pbChanged) = 0;
};

CATDeclareHandler(KDNILinkToKdn, CATBaseUnknown);

#endif
