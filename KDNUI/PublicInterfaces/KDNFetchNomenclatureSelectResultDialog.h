#ifndef KDNFetchNomenclatureSelectResultDialog_h
#define KDNFetchNomenclatureSelectResultDialog_h
// The PDM server's nomenclature proposals for a product: the part-number
// result dialog (KDNFetchPartnumberSelectResultDialog) with its texts first
// from the catalogue "KDNFetchNomenclatureSelectResultDialog". Its creator
// hands empty part numbers and types, so the part-number column stays
// hidden and OK sets no part number and keeps the PDM node type.
//
// Main (dialog) thread only.

#include "KDNFetchPartnumberSelectResultDialog.h"

class KDNFetchNomenclatureSelectResultDialog : public KDNFetchPartnumberSelectResultDialog {
  CATDeclareClass;

 public:
  KDNFetchNomenclatureSelectResultDialog(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                         const CATListValCATUnicodeString& Partnumbers,
                                         const CATListValCATUnicodeString& Descriptions,
                                         const CATListValCATUnicodeString& Types,
                                         const CATListValCATUnicodeString& Nomenclatures,
                                         const CATListValCATUnicodeString& UseNomenclatureForInstanceNames,
                                         const CATListValCATUnicodeString& Infos, CATDlgStyle iStyle);

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNFetchNomenclatureSelectResultDialog() override;
};

#endif
