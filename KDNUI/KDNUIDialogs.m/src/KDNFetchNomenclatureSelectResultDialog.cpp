// The server's nomenclature proposals for a product: the part-number result
// dialog with texts of its own.

#include "KDNFetchNomenclatureSelectResultDialog.h"

// Shows the server's proposals through the inherited part-number dialog, which does all the list
// building, callbacks and writing. The constructor passes its arguments on unchanged, and the one
// behaviour replaced here is the lookup of the message catalog.
CATImplementClass(KDNFetchNomenclatureSelectResultDialog, Implementation, KDNFetchPartnumberSelectResultDialog,
                  CATNull);

KDNFetchNomenclatureSelectResultDialog::KDNFetchNomenclatureSelectResultDialog(
    const KDNIPsnNode_var& spPsnNodeOnSelection, const CATListValCATUnicodeString& Partnumbers,
    const CATListValCATUnicodeString& Descriptions, const CATListValCATUnicodeString& Types,
    const CATListValCATUnicodeString& Nomenclatures, const CATListValCATUnicodeString& UseNomenclatureForInstanceNames,
    const CATListValCATUnicodeString& Infos, CATDlgStyle iStyle)
    : KDNFetchPartnumberSelectResultDialog(spPsnNodeOnSelection, Partnumbers, Descriptions, Types, Nomenclatures,
                                           UseNomenclatureForInstanceNames, Infos, iStyle) {}

KDNFetchNomenclatureSelectResultDialog::~KDNFetchNomenclatureSelectResultDialog() = default;

// Level 0 or below names the dialog's own catalog and level 1 the parent's. Higher levels go
// straight to CATDlgDialog less the two used here, so level 3 asks it for level 1.
CATString KDNFetchNomenclatureSelectResultDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNFetchNomenclatureSelectResultDialog";
  if (iLevel == 1) return "KDNFetchPartnumberSelectResultDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}
