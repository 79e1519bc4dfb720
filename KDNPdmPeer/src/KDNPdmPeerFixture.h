#ifndef KDNPdmPeerFixture_h
#define KDNPdmPeerFixture_h
// The fixture of a store: one source that gives both the store's seed and
// the schema file the connector loads against it, so the class and attribute
// names of the two always agree. A fixture is an XML file (fixtures/*.xml,
// README.md describes the format) or the generated structure of a benchmark
// ("generated:N": a product of N parts below sub-assemblies).

#include <string>
#include <utility>
#include <vector>

struct KDNPdmPeerFixture {
  typedef std::vector<std::pair<std::string, std::string>> Entries;
  struct User {
    std::string name, password;
    bool enabled = true;
  };
  struct ObjectClass {
    std::string name;
    std::string fileType;  // "CATPart", ... for file classes
    bool isPart = false;
    bool canHaveSubParts = false;
    Entries contextActions;  // the site's context actions of the class: name, where used
    std::string schema;      // further elements of the class's schema entry (actions, forms), as XML text
    std::vector<std::string> formAttributes;  // the names of the fields of those forms
  };
  struct RelationClass {
    std::string name;
    std::vector<std::string> left, right;  // classes of the ends
    std::string leftToRight, rightToLeft;  // relationship names (the expand directions)
    // The display-name keys of the two directions in the schema's catalogue
    // (empty: the relationship name).
    std::string leftToRightDisplayName, rightToLeftDisplayName;
    // The relation class this one is a kind of (empty: none): an expansion
    // along the parent follows this class too, and its relations name the
    // parent among their parent classes.
    std::string parent;
    std::string schema;  // further elements of the class's schema entry (forms), as XML text
    std::vector<std::string> formAttributes;  // the names of the fields of those forms
  };
  struct Item {
    std::string key, cls, config;
    long generation = 1;
    bool current = true;
    std::string lockedBy;
    Entries attributes, kdnInfo;
    bool hasFile = false;
    std::string fileName, content;
    // When the file was stored ("YYYY-MM-DDTHH:MM:SS.mmm", UTC); empty: at
    // the seed.
    std::string fileTime;
  };
  struct Relation {
    std::string key, cls, left, right;
    Entries attributes, kdnInfo;
  };

  std::string name;
  std::string system = "Aras", customization = "Std";
  // The schema's eight attribute names.
  std::string keyAttribute = "id", classAttribute = "itemtype", relationAttribute = "itemtype",
              relationshipAttribute = "relationship", leftAttribute = "Left", rightAttribute = "Right",
              leftClassAttribute = "Class1", rightClassAttribute = "Class2";
  std::string passwordEncryption;  // "", "none", "MD5", "WinAuth"
  std::string queryWildcard = "*";
  long sessionMinutes = 480;
  std::string soapEnvVar = "KDN_TEST_SOAP_CLIENT", fileEnvVar = "KDN_TEST_FILE_CLIENT";
  std::vector<User> users;
  std::vector<std::string> databases;
  Entries sessionAttributes;
  // The site's schema configuration: switches ("setReadOnly" -> true) and
  // named settings ("PromptInternalErrors" -> true).
  Entries schemaSwitches, schemaSettings;
  // Further elements of the schema (the duplicate-structure dialog, ...), as
  // XML text, and the lengths of the generated query fields per attribute:
  // attribute -> visible and allowed length ("" for the schema's default).
  std::string schema;
  struct FieldLength {
    std::string attribute, visible, allowed;
  };
  std::vector<FieldLength> fieldLengths;
  std::vector<ObjectClass> objectClasses;
  std::vector<RelationClass> relationClasses;
  std::vector<Item> items;
  std::vector<Relation> relations;
};

// KdnInfo entries the store computes from its state when answering; a
// fixture that sets one is refused.
bool KDNPdmPeerIsDerivedKdnInfo(const std::string& iName);

// Reads a fixture file's text; false with the reason.
bool KDNPdmPeerReadFixture(const std::string& iText, KDNPdmPeerFixture& oFixture, std::string& oProblem);
// The generated structure: a root product, sub-assemblies of up to 100 parts
// each, iParts parts with small files of their own, one user and database.
KDNPdmPeerFixture KDNPdmPeerGeneratedFixture(long iParts);
// The fixture named on the admin command line: "generated:N" or a file path.
bool KDNPdmPeerLoadFixture(const std::string& iName, KDNPdmPeerFixture& oFixture, std::string& oProblem);

// The schema file ("KDNSchemata") for the fixture against the store at
// iStorePath, with iExchangeFolder as its exchange folder.
std::string KDNPdmPeerSchemaOf(const KDNPdmPeerFixture& iFixture, const std::string& iStorePath,
                               const std::string& iExchangeFolder);

#endif
