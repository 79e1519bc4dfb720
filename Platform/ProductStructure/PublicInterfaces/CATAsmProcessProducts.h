#ifndef CATAsmProcessProducts_h
#define CATAsmProcessProducts_h
// The product list of a process document (type "CATProcess"): a product
// structure the process document holds itself, beside the products and
// resources it links (CATISPPProcessContainer). Its root product is the
// document's first root (CATIDocRoots); below it stand instances of
// components defined inside the process document (AddProduct by part
// number) and of the roots of other documents.
//
// A process document holds no product list until one is made (a new one,
// and one read from a file without product records, has no roots). Its file
// keeps the list with the records of the product structure's documents, and
// for each reference that has an icon of its own the record
//   icon <id> <icon name>
//
// The products a process document holds (its references and the instances
// they hold) offer CATICustoIconProduct: an instance answers the icon of its
// reference, a reference the icon it was given (empty until then); an
// instance whose reference cannot be read fails. The products of every other
// document do not offer it.

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"

// Gives a process document its product list: a root product of the part
// number. E_FAIL for a document of another type or one that holds a
// product list already. The document becomes modified.
HRESULT CATAsmNewProcessProductList(CATDocument& ioProcess, const CATUnicodeString& iPartNumber,
                                    CATIProduct_var& oRoot);

// The icon of its own that the reference of a product of a process document
// shows ("" for none). E_FAIL for a product of another document or without a
// reference. The document of the reference becomes modified.
HRESULT CATAsmSetCustoIconName(const CATIProduct_var& iProduct, const CATUnicodeString& iIconName);

#endif
