#ifndef KDNMultishapeCreateDialog_h
#define KDNMultishapeCreateDialog_h
// The attribute dialog of a new multishape occurrence: the "Create" form of
// the relation between parts and CATIA files, with the occurrence's original
// part number above it. OK hands the entered values, as the text
// "name=value,name=value" (empty values left out), to the second half of the
// multishape command, together with the path records, the context product
// and the file the user chose (if any), and closes.
//
// A value holding "," or "=" cannot be told apart from the separators of that
// text: it is refused with a message and the dialog stays open, as it does
// for a required field left empty. Failures of the build and of the
// multishape command are shown to the user; a dialog whose build failed is
// never shown and ends at once.
//
// Made with new by the multishape dialogs, which keep no pointer to it; it
// owns copies of the path records and the product. Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListValKDNMultishapePathInfo.h"
#include "CATUnicodeString.h"
#include "KDNAttrsDialog.h"

class KDNMultishapeCreateDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  KDNMultishapeCreateDialog(const CATListValKDNMultishapePathInfo& iPathInfoList, const CATIProduct_var& iProduct,
                            const CATUnicodeString& iSelectedFilePath);

  // Builds the dialog from the relation's "Create" form and shows it.
  void Build();

  CATString GetResourceFilename(int iLevel = 0) const override;
  HRESULT AddAdditionalWidgets() override;
  HRESULT
  PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                void* pReserved) override;

  // The attribute text of the names and values: "name=value" of every
  // non-empty value, joined by ","; the two lists must have one size
  // (assertion). A value holding "," or "=" is refused with the warning
  // "AttributeContainsInvalidCharactersWarning_1039" naming the attribute.
  static HRESULT BuildAttributeText(const CATListValCATUnicodeString& AttrNamesList,
                                    const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                    CATUnicodeString* pusAttrsForCreate);

 protected:
  ~KDNMultishapeCreateDialog() override;

 private:
  CATListValKDNMultishapePathInfo m_PathInfoList;
  CATIProduct_var m_spProduct;
  CATUnicodeString m_usSelectedFilePath;
};

#endif
