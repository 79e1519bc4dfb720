#ifndef KDNFetchNomenclatureCmd_h
#define KDNFetchNomenclatureCmd_h
// The fetch-nomenclature command of the product tree's context menu: asks
// the PDM server ("fetchNomenclature") for a nomenclature and a description
// of the one product selected in a CATIA window, in its context (its father
// and the other parts beside it), and writes the one proposal into the
// product's reference, renaming its instances when the server asks for it.
// Several proposals, or manual input allowed by the schema
// ("FetchNomenclatureAllowManualInput"), open the proposal dialog
// (KDNFetchNomenclatureSelectResultDialog), where the user chooses.
//
// The answer is read in one pass over its elements; the server's "Count" is
// only believed as far as proposals are there.
//
// Made by class name ("KDNFetchNomenclatureCmd"). Main thread only.

#include "CATListOfCATUnicodeString.h"
#include "KDNCmd.h"

class CATIDOMDocument_var;

class KDNFetchNomenclatureCmd : public KDNCmd {
 public:
  KDNFetchNomenclatureCmd();
  ~KDNFetchNomenclatureCmd() override;
  KDNFetchNomenclatureCmd(const KDNFetchNomenclatureCmd&) = delete;
  KDNFetchNomenclatureCmd& operator=(const KDNFetchNomenclatureCmd&) = delete;

  HRESULT Execute() override;

  // The proposals of an answer, one entry per proposal in index order (a
  // part-number answer also has part numbers and classes).
  struct Proposals {
    CATListValCATUnicodeString Partnumbers, Classes, Descriptions, Nomenclatures, Infos,
        UseNomenclatureForInstanceName;
    int iClaimedCount = 0;
  };
  // Reads the answer's "function" element (of a nomenclature or a
  // part-number fetch): its children by name once (a name that is read and
  // given twice fails the read as a parsing error; one never read counts
  // for nothing), "Count" (0 when missing or not a number), then the
  // proposals from index 0 while the index is below the count and at least
  // one of its elements is there. A nomenclature answer (bNomenclature) has
  // four elements per proposal, description, nomenclature, info and the
  // instance-name choice: its part numbers and classes are empty.
  static HRESULT ReadProposals(const CATIDOMDocument_var& spIDOMDocument, Proposals* pProposals,
                               unsigned char bNomenclature = FALSE);
};

#endif
