#ifndef KDNPsnTreeUtil_h
#define KDNPsnTreeUtil_h
// Services on the CATIA product structure.
//
// So far the documents of a product.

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
};

#endif
