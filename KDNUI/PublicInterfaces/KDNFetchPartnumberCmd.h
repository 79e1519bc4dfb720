#ifndef KDNFetchPartnumberCmd_h
#define KDNFetchPartnumberCmd_h
// The fetch-part-number command of the product tree's context menu: checks
// that one product of a CATIA window is selected and hands it to the
// type-selection dialog (KDNFetchPartnumberSelectTypeDialog), which asks the
// PDM server for a part number.
//
// SetInstanceNameForNewPartNumber renames the instances of a product after
// its part number or nomenclature has changed (the fetch commands and their
// dialogs call it once the new values are written).
//
// Made by class name ("KDNFetchPartnumberCmd"). Main thread only.

#include "CATIProduct.h"
#include "KDNCmd.h"

class KDNFetchPartnumberCmd : public KDNCmd {
 public:
  KDNFetchPartnumberCmd();
  ~KDNFetchPartnumberCmd() override;
  KDNFetchPartnumberCmd(const KDNFetchPartnumberCmd&) = delete;
  KDNFetchPartnumberCmd& operator=(const KDNFetchPartnumberCmd&) = delete;

  HRESULT Execute() override;

  // Renames every instance of the product's part number (usNewPartNumber,
  // which the product already has) in the product's tree, from the base
  // name: usNewNomenclature, else usNewPartNumber. Forced mode (the schema's
  // "FetchPnForceReplaceInstanceName" "true") numbers the instances "B.1",
  // "B.2", ... in the tree's order; normal mode replaces the old part number,
  // then the old nomenclature in the current name by the base name (a name
  // holding neither gets the base name in front). In both modes a name
  // another instance of the same father already has gets the next free
  // ".N", and the name is read back (five tries). A root product has no
  // instance to rename. A null product or an empty part number fail.
  static HRESULT SetInstanceNameForNewPartNumber(const CATIProduct_var& spProductOnSelection,
                                                 const CATUnicodeString& usOldPartNumber,
                                                 const CATUnicodeString& usOldNomenclature,
                                                 const CATUnicodeString& usNewPartNumber,
                                                 const CATUnicodeString& usNewNomenclature);

  // The one product selected in a CATIA window (null when none or several
  // are, or it has a special node behaviour: the information that one node
  // must be selected is then shown).
  static HRESULT GetSingleSelectedProduct(CATIProduct_var* pspIProduct);
};

#endif
