// Comments and tracked changes: ids kept unique, replies kept.

#include "EngineTestSupport.h"

#include <QtTest>

using namespace enginetest;

namespace {

// A comment and a reply marked done, with the parts that carry replies, durable ids and authors.
Parts RepliedComments() {
    // Plain literals: moc reads "//" in a raw string as a comment.
    const std::string w14 = " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";
    const std::string w15 = " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"";
    const std::string cid =
        " xmlns:w16cid=\"http://schemas.microsoft.com/office/word/2016/wordml/cid\"";
    // The comments part also declares w14, because every comment paragraph carries a w14:paraId.
    std::string body, comments = "<w:comments" + Ns + w14 + ">";
    // Two commented paragraphs. Comment 0 is by A with paraId 0000000A, and comment 1 is by B with
    // paraId 0000001A.
    for (const char* id : {"0", "1"}) {
        body += std::string(R"(<w:p><w:commentRangeStart w:id=")") + id +
                R"("/><w:r><w:t>text</w:t></w:r><w:commentRangeEnd w:id=")" + id +
                R"("/><w:r><w:commentReference w:id=")" + id + R"("/></w:r></w:p>)";
        comments += std::string(R"(<w:comment w:id=")") + id + R"(" w:author=")" +
                    (id[0] == '0' ? "A" : "B") + R"("><w:p w14:paraId="000000)" + id +
                    R"(A"><w:r><w:t>said</w:t></w:r></w:p></w:comment>)";
    }
    comments += "</w:comments>";
    // The second comment replies to the first through paraIdParent and is marked done; the first
    // is not done.
    const std::string extended =
        "<w15:commentsEx" + w15 +
        R"(><w15:commentEx w15:paraId="0000000A" w15:done="0"/>)"
        R"(<w15:commentEx w15:paraId="0000001A" w15:paraIdParent="0000000A" w15:done="1"/>)"
        "</w15:commentsEx>";
    // Gives each comment paragraph a durable id, 1234 and 5678.
    const std::string ids =
        "<w16cid:commentsIds" + cid +
        R"(><w16cid:commentId w16cid:paraId="0000000A" w16cid:durableId="1234"/>)"
        R"(<w16cid:commentId w16cid:paraId="0000001A" w16cid:durableId="5678"/>)"
        "</w16cid:commentsIds>";
    // One person entry per author.
    const std::string people = "<w15:people" + w15 +
                               R"(><w15:person w15:author="A"/><w15:person w15:author="B"/>)"
                               "</w15:people>";
    const std::string office = "http://schemas.microsoft.com/office/";
    const std::string type = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    // The four parts hang off the main part as rId1 to rId4, each with its own content-type
    // override.
    return package(body,
                   {{"word/comments.xml", comments},
                    {"word/commentsExtended.xml", extended},
                    {"word/commentsIds.xml", ids},
                    {"word/people.xml", people}},
                   R"(<Relationship Id="rId1" Type=")" + Rel +
                       R"(comments" Target="comments.xml"/><Relationship Id="rId2" Type=")" +
                       office +
                       R"(2011/relationships/commentsExtended" Target="commentsExtended.xml"/>)"
                       R"(<Relationship Id="rId3" Type=")" +
                       office +
                       R"(2016/09/relationships/commentsIds" Target="commentsIds.xml"/>)"
                       R"(<Relationship Id="rId4" Type=")" +
                       office + R"(2011/relationships/people" Target="people.xml"/>)",
                   R"(<Override PartName="/word/comments.xml" ContentType=")" + type +
                       R"(comments+xml"/><Override PartName="/word/commentsExtended.xml" )"
                       R"(ContentType=")" +
                       type +
                       R"(commentsExtended+xml"/><Override PartName="/word/commentsIds.xml" )"
                       R"(ContentType=")" +
                       type +
                       R"(commentsIds+xml"/><Override PartName="/word/people.xml" )"
                       R"(ContentType=")" +
                       type + R"(people+xml"/>)");
}

} // namespace

class TestComments : public QObject {
    Q_OBJECT
private slots:
    // Content controls and tracked changes come along as they are, with ids no other document
    // of the result uses.
    void controlAndRevisionIdsStayUnique() {
        // One content control (id 7), an insertion (1), a deletion (2) and a move-from range (3)
        // whose start and end share an id.
        const engine::wml::Document source = load(package(
            R"(<w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>filled)"
            R"(</w:t></w:r></w:p></w:sdtContent></w:sdt><w:p><w:ins w:id="1" w:author="A">)"
            R"(<w:r><w:t>added</w:t></w:r></w:ins><w:del w:id="2" w:author="A"><w:r>)"
            R"(<w:delText>gone</w:delText></w:r></w:del><w:moveFromRangeStart w:id="3" w:name="m"/>)"
            R"(<w:moveFromRangeEnd w:id="3"/></w:p>)"));
        // Three copies, so every id appears three times unless the join renumbers it.
        const Written w(Join({&source, &source, &source}, true));
        std::set<std::string> controls, revisions;
        for (pugi::xpath_node id : w.main.select_nodes("//w:sdtPr/w:id"))
            QVERIFY(controls.insert(id.node().attribute("w:val").value()).second);
        // The content-control ids must all differ across the three copies.
        QCOMPARE(controls.size(), std::size_t(3));
        for (const char* kind : {"//w:ins", "//w:del", "//w:moveFromRangeStart"})
            for (pugi::xpath_node n : w.main.select_nodes(kind))
                QVERIFY(revisions.insert(n.node().attribute("w:id").value()).second);
        // All three kinds share one set, so 3 kinds times 3 copies must give 9 ids that are
        // distinct across kinds as well as within them.
        QCOMPARE(revisions.size(), std::size_t(9));
        for (pugi::xpath_node end : w.main.select_nodes("//w:moveFromRangeEnd"))
            QVERIFY(revisions.count(end.node().attribute("w:id").value()));
        // Each copy keeps its deleted text.
        QCOMPARE(w.count("//w:delText"), 3);
    }

    void notesAndCommentsAreRenumbered() {
        const engine::wml::Document source = load(NotesAndComments());
        const Written w(Join({&source, &source}, true));
        pugi::xml_document footnotes, commentsDoc;
        // The joined footnotes part may be named footnotes.xml or footnotes1.xml, and either is
        // accepted. For comments, at() throws if neither name exists.
        QVERIFY(w.parts.count("word/footnotes1.xml") || w.parts.count("word/footnotes.xml"));
        footnotes.load_string((w.parts.count("word/footnotes.xml")
                                   ? w.parts.at("word/footnotes.xml")
                                   : w.parts.at("word/footnotes1.xml"))
                                  .c_str());
        commentsDoc.load_string((w.parts.count("word/comments.xml")
                                     ? w.parts.at("word/comments.xml")
                                     : w.parts.at("word/comments1.xml"))
                                    .c_str());
        std::set<std::string> noteIds;
        for (pugi::xpath_node n : footnotes.select_nodes("//w:footnote"))
            QVERIFY(noteIds.insert(n.node().attribute("w:id").value()).second);
        QCOMPARE(noteIds.size(), std::size_t(4)); // two separators, two notes
        for (pugi::xpath_node ref : w.main.select_nodes("//w:footnoteReference")) {
            const pugi::xml_node note = footnotes.document_element().find_child_by_attribute(
                "w:footnote", "w:id", ref.node().attribute("w:id").value());
            // Every reference must resolve to a note whose text is that of the source's note.
            QCOMPARE(std::string(note.child("w:p").child("w:r").child("w:t").child_value()),
                     std::string("the note"));
        }
        std::set<std::string> commentIds;
        for (pugi::xpath_node c : commentsDoc.select_nodes("//w:comment"))
            QVERIFY(commentIds.insert(c.node().attribute("w:id").value()).second);
        // One comment per copy, each with its own id.
        QCOMPARE(commentIds.size(), std::size_t(2));
        for (pugi::xpath_node ref : w.main.select_nodes("//w:commentReference"))
            QVERIFY(commentIds.count(ref.node().attribute("w:id").value()));
    }

    // Replies and done marks name their comment by its paragraph's id: those ids come along
    // renumbered, and the extended parts follow them.
    void commentRepliesComeAlong() {
        const engine::wml::Document source = load(RepliedComments());
        const Written w(Join({&source, &source}, true));
        for (const char* part : {"word/commentsExtended.xml", "word/commentsIds.xml",
                                 "word/people.xml", "word/comments.xml"})
            QVERIFY2(w.parts.count(part), part);
        pugi::xml_document comments, extended, ids, people;
        comments.load_string(w.parts.at("word/comments.xml").c_str());
        extended.load_string(w.parts.at("word/commentsExtended.xml").c_str());
        ids.load_string(w.parts.at("word/commentsIds.xml").c_str());
        people.load_string(w.parts.at("word/people.xml").c_str());
        std::set<std::string> paragraphs, named, durable;
        for (pugi::xpath_node p : comments.select_nodes("//w:p"))
            QVERIFY(paragraphs.insert(p.node().attribute("w14:paraId").value()).second);
        // Two comment paragraphs times two copies; each paragraph must keep a paraId that no other
        // uses.
        QCOMPARE(paragraphs.size(), std::size_t(4));
        int replies = 0;
        for (pugi::xpath_node c : extended.select_nodes("//w15:commentEx")) {
            // Each extended entry must name an existing comment paragraph, and no two entries may
            // name the same one.
            QVERIFY(paragraphs.count(c.node().attribute("w15:paraId").value()));
            QVERIFY(named.insert(c.node().attribute("w15:paraId").value()).second);
            // A reply's parent must be an existing paragraph, and its done mark must still be 1.
            // There is one reply per copy, hence two.
            if (pugi::xml_attribute parent = c.node().attribute("w15:paraIdParent")) {
                QVERIFY(paragraphs.count(parent.value()));
                QCOMPARE(c.node().attribute("w15:done").as_int(), 1);
                ++replies;
            }
        }
        QCOMPARE(named.size(), std::size_t(4));
        QCOMPARE(replies, 2);
        for (pugi::xpath_node c : ids.select_nodes("//w16cid:commentId")) {
            QVERIFY(paragraphs.count(c.node().attribute("w16cid:paraId").value()));
            QVERIFY(durable.insert(c.node().attribute("w16cid:durableId").value()).second);
        }
        // Durable ids are made distinct as well: four entries, each pointing at a comment
        // paragraph.
        QCOMPARE(durable.size(), std::size_t(4));
        // Both copies have authors A and B, yet only two people are listed, so the author list is
        // merged rather than appended.
        QCOMPARE(people.select_nodes("//w15:person").size(), std::size_t(2));
    }
};

// Creates a QCoreApplication rather than a QApplication, since these tests open no windows.
QTEST_GUILESS_MAIN(TestComments)
#include "tst_comments.moc"
