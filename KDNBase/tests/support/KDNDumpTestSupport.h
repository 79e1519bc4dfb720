#ifndef KDNDumpTestSupport_h
#define KDNDumpTestSupport_h
// Fixture of the trace-dump tests: captured trace output at a chosen level,
// with the parts that depend on the build (source paths, line numbers)
// replaced by fixed marks so that whole dumps can be compared:
//   "( <path>/<file> : line <n> )"  ->  "( <file> : line L )"
//   "(line <n> of <path>/<file>)"   ->  "(line L of <file>)"
//   "File:[<path>/<file>], Line:[<n>]" -> "File:[<file>], Line:[L]"
//   "<Class>::<method>:<n> -> "     ->  "<Class>::<method>:L -> "

#include <memory>
#include <regex>
#include <string>

#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

class KDNDumpTest : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    if (UsesMinimalSchema())
      m_pMinimalSchema =
          std::make_unique<kdn_current_schema_test::CurrentSchema>(kdn_current_schema_test::SchemaXml());
    StartTracing("ON");
  }
  void TearDown() override {
    KDNFakePdmNodeCont::Clear();
    KDNTraceTest::TearDown();
    m_pMinimalSchema.reset();
  }
  // Whether the minimal schema is current during the test (read before the
  // tracing starts): its settings name the attributes that carry the keys of
  // a relation's ends, by which the graph finds them.
  virtual bool UsesMinimalSchema() const { return false; }
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pMinimalSchema;

  // What was written since the last call, with the marks above.
  std::string Dump() { return Normalized(Output()); }

  static std::string Normalized(const std::string& iText) {
    std::string text = std::regex_replace(iText, std::regex(R"(\( [^()]*?([^/()]+) : line \d+ \))"), "( $1 : line L )");
    text = std::regex_replace(text, std::regex(R"(\(line \d+ of [^()]*?([^/()]+)\))"), "(line L of $1)");
    text = std::regex_replace(text, std::regex(R"(File:\[[^\]]*?([^/\]]+)\], Line:\[\d+\])"), "File:[$1], Line:[L]");
    text = std::regex_replace(text, std::regex(R"((KDN\w+::\w+):\d+ -> )"), "$1:L -> ");
    return text;
  }

  // The message key and first parameter of the error filed under hr ("" when
  // none).
  static std::string ErrorOf(HRESULT hr) { return kdn_test::ErrorKeyAndFirst(hr); }
};

// A handle of the interface on a new fake object; the handle holds the only
// reference.
using kdn_test::Hold;

// A small graph in the session's node container: an assembly A1 using a bolt
// B1 through the relation R1.
class KDNDumpGraphTest : public KDNDumpTest {
 protected:
  bool UsesMinimalSchema() const override { return true; }
  void SetUp() override {
    KDNDumpTest::SetUp();
    pAssembly = KDNDumpFakeObjNode::New("Assembly", "A1");
    spAssembly = Hold<CATBaseUnknown_var>(pAssembly);
    pBolt = KDNDumpFakeObjNode::New("Bolt", "B1");
    spBolt = Hold<CATBaseUnknown_var>(pBolt);
    KDNFakePdmNodeCont::AddNode("A1", spAssembly);
    KDNFakePdmNodeCont::AddNode("B1", spBolt);

    pUses = KDNDumpFakeRelNode::New("uses-1", "R1");
    spUses = Hold<CATBaseUnknown_var>(pUses);
    pUses->m_spLeftObject = spAssembly;
    pUses->m_spRightObject = spBolt;
    pUses->m_usLeftObjKey = "A1";
    pUses->m_usRightObjKey = "B1";
  }

  KDNDumpFakeObjNode* pAssembly = nullptr;
  KDNDumpFakeObjNode* pBolt = nullptr;
  KDNDumpFakeRelNode* pUses = nullptr;
  CATBaseUnknown_var spAssembly, spBolt, spUses;
};

#endif
