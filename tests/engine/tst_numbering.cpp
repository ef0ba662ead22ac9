// Lists and outline numbering across the joined documents.

#include "EngineTestSupport.h"

#include <QtTest>

#include <sstream>

using namespace enginetest;

namespace {

// The paragraph styles each list definition names, by list definition.
std::map<std::string, std::set<std::string>> StylesNamedByLists(const Written& w) {
    // Keys each entry by the `w:abstractNumId` of the list definition that encloses the level
    // (pStyle, its level, then the definition), with the set of paragraph styles that the levels
    // name.
    std::map<std::string, std::set<std::string>> named;
    for (pugi::xpath_node lvl : w.numbering.select_nodes("//w:abstractNum/w:lvl/w:pStyle"))
        named[lvl.node().parent().parent().attribute("w:abstractNumId").value()].insert(
            lvl.node().attribute("w:val").value());
    return named;
}

// Prints without indentation or line breaks, so two nodes compare equal only when their markup
// matches exactly.
std::string Printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

} // namespace

class TestNumbering : public QObject {
    Q_OBJECT
private slots:
    void listsRestartInEachDocument() {
        const engine::wml::Document list = fixture("numbered_list.docx");
        // The same list document is joined twice, to check that the copies get separate lists.
        const Written w(Join({&list, &list}, true));
        std::vector<std::string> numIds;
        // There is one "Alpha" paragraph per copy. Its list is found through its paragraph style's
        // numbering, not through a numbering of its own.
        for (pugi::xpath_node p : w.main.select_nodes("//w:p[.//w:t='Alpha']")) {
            const std::string style =
                p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value();
            numIds.push_back(w.style(style)
                                 .child("w:pPr")
                                 .child("w:numPr")
                                 .child("w:numId")
                                 .attribute("w:val")
                                 .value());
        }
        QCOMPARE(numIds.size(), std::size_t(2));
        // The two copies must have different num ids.
        QVERIFY(numIds[0] != numIds[1]);
        std::set<std::string> abstracts, nsids;
        for (const std::string& id : numIds) {
            const pugi::xml_node num = w.numbering.document_element().find_child_by_attribute(
                "w:num", "w:numId", id.c_str());
            QVERIFY(num);
            const std::string abstractId = num.child("w:abstractNumId").attribute("w:val").value();
            const pugi::xml_node abstract = w.numbering.document_element().find_child_by_attribute(
                "w:abstractNum", "w:abstractNumId", abstractId.c_str());
            QVERIFY(abstract);
            abstracts.insert(abstractId);
            nsids.insert(abstract.child("w:nsid").attribute("w:val").value());
            // A level without a start value counts as 1, so each copy begins its list at 1.
            QCOMPARE(abstract.child("w:lvl").child("w:start").attribute("w:val").as_int(1), 1);
        }
        // Each copy has its own definition and its own nsid rather than a shared one.
        QCOMPARE(abstracts.size(), std::size_t(2));
        QCOMPARE(nsids.size(), std::size_t(2));
        // abstractNum elements precede every num.
        bool seenNum = false;
        // Once a num has been seen, any later abstractNum fails the check.
        for (pugi::xml_node n : w.numbering.document_element().children()) {
            seenNum = seenNum || std::string_view(n.name()) == "w:num";
            QVERIFY(!(seenNum && std::string_view(n.name()) == "w:abstractNum"));
        }
    }

    // Each document's outline list comes with its own heading styles: no style is named by two
    // lists, the first document's keep theirs unchanged, and a link between styles runs both ways.
    void outlineHeadingsComeAsAUnit() {
        const engine::wml::Document first = load(OutlineHeadings("first", "decimal"));
        const engine::wml::Document second = load(OutlineHeadings("second", "upperRoman"));
        const Written alone(Join({&first}, true));
        const Written w(Join({&first, &second}, true));
        const auto named = StylesNamedByLists(w);
        QCOMPARE(named.size(), std::size_t(2));
        std::set<std::string> seen;
        for (const auto& [list, styles] : named)
            for (const std::string& style : styles)
                QVERIFY2(seen.insert(style).second, style.c_str());
        const auto firstAlone = StylesNamedByLists(alone);
        QCOMPARE(firstAlone.size(), std::size_t(1));
        // The first document's list keeps its id and names the same styles in the join as it does
        // alone.
        QCOMPARE(named.at(firstAlone.begin()->first), firstAlone.begin()->second);
        for (const char* id : {"Heading1", "Heading2", "Heading1Char"})
            QCOMPARE(Printed(w.style(id)), Printed(alone.style(id)));
        // The second document's headings move to styles of their own, while the first document's
        // keep Heading2.
        QVERIFY(w.paragraphStyle("second two") != "Heading2");
        QCOMPARE(w.paragraphStyle("first two"), std::string("Heading2"));
        // Every style's link must point to a style that links back to it.
        for (pugi::xpath_node link : w.styles.select_nodes("//w:style/w:link")) {
            const std::string self = link.parent().attribute("w:styleId").value();
            const pugi::xml_node partner = w.style(link.node().attribute("w:val").value());
            QCOMPARE(std::string(partner.child("w:link").attribute("w:val").value()), self);
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
