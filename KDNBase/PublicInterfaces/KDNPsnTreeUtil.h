#ifndef KDNPsnTreeUtil_h
#define KDNPsnTreeUtil_h
// Services on the CATIA product structure.
//
// So far the documents of a product, the names of an instance and the root of
// a product's tree.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATIProduct_var;

class KDNPsnTreeUtil {
 public:
  // The document that holds the product (with bOfReference: its reference
  // product; a reference that is not loaded gives a null document and a plain
  // failure). Without bOfReference, the document CATIA reports for the product
  // object itself: for an instance the document of the product that
  // aggregates it, for a reference its own. bLoadIfNotLoaded is not used yet.
  // Null output: assertion "ppDocument != NULL"; null product: null-handle
  // error "spIProduct"; no linkable object: "spILinkableObjectOnPsnNode"; no
  // document: assertion "*ppDocument != NULL" (after the trace line "problem
  // with PSN node, path to root:" and the product's path).
  static HRESULT GetDocumentPtrFromPsnNode(const CATIProduct_var& spIProduct, CATDocument** ppDocument,
                                           unsigned char bOfReference, unsigned char bLoadIfNotLoaded);
  // The document of the product's (with bOfReference: its reference's)
  // "Default" shape representation. A product without one fails without an
  // error; a representation without a document fails with the assertion
  // "*ppDocument != NULL".
  static HRESULT GetShapeRepDocumentPtrFromPsnNode(const CATIProduct_var& spIProduct, CATDocument** ppDocument,
                                                   unsigned char bOfReference);

  // ---- instances and roots (source KDNPsnTreeUtilNavigation.cpp) ----
  // The names that identify a product instance towards PDM, each output only
  // when given: the part number of its father (the father its product data
  // names), its instance name as its product data gives it below that father
  // (prefixed by the component levels passed over), CATIA's plain instance
  // name, and whether the two differ. A null product: null-handle error
  // "spIProductOnPsnInstanceNode"; a reference: assertion "IsReference ==
  // E_FAIL"; no product data: "spIPsnNodeOnInstanceNode"; a failing father or
  // name request fails with its error. The instance name must be asked for
  // when the plain name or the flag is.
  static HRESULT GetInstanceAttributes(const CATIProduct_var& spIProductOnPsnInstanceNode,
                                       CATUnicodeString* pusParentPartNumber, CATUnicodeString* pusInstanceName,
                                       CATUnicodeString* pusPlainInstanceName, unsigned char* pbIsEmbeddedInstance);
  // The root of the product's tree, climbing the fathers its product data
  // names, at most uiMaxLevels of them (all bits set: no bound); a failing
  // father request ends the climb. pPathToRoot (when given) is emptied and
  // receives the products passed, the start first (with bReverseOrder the
  // start last). With pbFound given and spIProductToFind not null, the climb
  // stops at that product (the start itself is never matched) and *pbFound
  // tells whether it was met. Fails for a null product or output, and for a
  // product on the way without product data ("spIPsnNodeOnCurrentNode").
  static HRESULT GetPsnRootNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnRoot,
                                CATListValCATBaseUnknown_var* pPathToRoot, unsigned char bReverseOrder,
                                const CATIProduct_var& spIProductToFind, unsigned char* pbFound,
                                const unsigned int& uiMaxLevels);
};

#endif
