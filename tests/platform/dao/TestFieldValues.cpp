// Values through the layer: strict C-locale conversion into each field type, the stored forms read
// back in the field's own type, and the field descriptions a recordset reports.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"

namespace {

// Checks how values pass through the recordset layer between text, variants and stored columns. A
// new database is built for the tests on this fixture, with a Numbers table that has one column
// for a field type and a single row to edit. Some tests write with SetFieldValue between Edit and
// Update, others write with plain SQL so that the layer's conversion is bypassed, and both read
// back with GetFieldValue. The description tests at the end use a fixture without Numbers and
// build their own tables.
class FieldValues : public DaoFixture {
protected:
    void SetUp() override {
        m_db.Create(Path());
        MakeTable(m_db, QStringLiteral("Numbers"),
                  {Field(QStringLiteral("L"), dbLong), Field(QStringLiteral("I"), dbInteger),
                   Field(QStringLiteral("B"), dbByte), Field(QStringLiteral("C"), dbCurrency),
                   Field(QStringLiteral("S"), dbSingle), Field(QStringLiteral("D"), dbDouble),
                   Field(QStringLiteral("T"), dbText, 40), Field(QStringLiteral("Y"), dbBoolean),
                   Field(QStringLiteral("W"), dbDate), Field(QStringLiteral("M"), dbMemo),
                   Field(QStringLiteral("P"), dbLongBinary)});
        // Leaves one current record, so a test can call Edit right after Open and an UPDATE
        // without a WHERE changes just this row.
        m_db.Execute(QStringLiteral("INSERT INTO Numbers (L, T) VALUES (7, 'seven')"), dbFailOnError);
    }

    CDaoDatabase m_db;
};

TEST_F(FieldValues, TextConvertsStrictlyOrNotAtAll) {
    struct Case {
        const char *field;
        QString text;
        bool ok;
        // A nullptr skips the comparison, as for the 40-character text, where being accepted is
        // the whole check.
        const char *stored; // ToString() of the value taken
    };
    // Ties round to the even neighbour: 12.5 gives 12 but 13.5 gives 14. Currency does the same at
    // the fourth decimal: 0.00005 is half a ten-thousandth and becomes 0, 0.00015 is one and a
    // half and becomes 0.0002. An exponent is refused for currency but taken for a double, and
    // 1e39 is refused because a single ends near 3.4e38. The two texts of T stand on either side
    // of its declared size of 40.
    const Case cases[] = {
        {"L", "12", true, "12"},
        {"L", " +12 ", true, "12"},
        {"L", "-2147483648", true, "-2147483648"},
        {"L", "12.5", true, "12"},
        {"L", "13.5", true, "14"},
        {"L", "12x", false, ""},
        {"L", "1.2.3", false, ""},
        {"L", "", false, ""},
        {"L", "-", false, ""},
        {"L", "2147483648", false, ""},
        {"L", "1,5", false, ""},
        {"I", "-32768", true, "-32768"},
        {"I", "32768", false, ""},
        {"B", "255", true, "255"},
        {"B", "-1", false, ""},
        {"C", "12.3456", true, "12.3456"},
        {"C", "-1.5", true, "-1.5"},
        {"C", "0.00005", true, "0"},
        {"C", "0.00015", true, "0.0002"},
        {"C", "0.000151", true, "0.0002"},
        {"C", "900719925474.0991", true, "900719925474.0991"},
        {"C", "922337203685477.5807", false, ""},
        {"C", "922337203685477.5808", false, ""},
        {"C", "99999999999999999999999", false, ""},
        {"C", "1e3", false, ""},
        {"C", "12,50", false, ""},
        {"D", "1.5e3", true, "1500"},
        {"D", "inf", false, ""},
        {"D", "nan", false, ""},
        {"D", "abc", false, ""},
        {"S", "1e39", false, ""},
        {"Y", "Yes", true, "True"},
        {"Y", "off", true, "False"},
        {"Y", "-1", true, "True"},
        {"Y", "maybe", false, ""},
        {"W", "2001-04-20", true, "2001-04-20"},
        {"W", "2001-04-20 13:45:10", true, "2001-04-20 13:45:10"},
        {"W", "20/04/2001", false, ""},
        {"W", "2001-02-30", false, ""},
        {"T", QString(40, QLatin1Char('x')), true, nullptr},
        {"T", QString(41, QLatin1Char('x')), false, ""},
    };
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <- '%2'").arg(QLatin1String(c.field), c.text).toStdString());
        rs.Edit();
        const QString field = QLatin1String(c.field);
        // Taken after Edit, so it is compared below with a value from the same edit.
        const COleVariant before = rs.GetFieldValue(field);
        if (c.ok) {
            rs.SetFieldValue(field, c.text);
            if (c.stored) {
                EXPECT_EQ(rs.GetFieldValue(field).ToString(), QLatin1String(c.stored));
            }
            // Accepted values are stored, so a later case on the same field starts from them and
            // not from the row SetUp made.
            rs.Update();
        } else {
            // Caught by hand because the message is checked as well as the code.
            try {
                rs.SetFieldValue(field, c.text);
                // Records the failure without leaving the test, so the checks below still run and
                // the edit is still cancelled.
                ADD_FAILURE() << "accepted";
            } catch (const CDaoException &e) {
                // Any text suits a text field, so only its length can be refused there; the other
                // fields fail in the conversion itself.
                EXPECT_EQ(e.GetErrorCode(),
                          field == QLatin1String("T") ? daoErrFieldTooSmall : daoErrConversion);
                EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(field));
            }
            // Read while the edit is still open: a refused value must leave the edit's copy of the
            // field as it was.
            EXPECT_EQ(rs.GetFieldValue(field), before) << "nothing is stored";
            // Closes the edit opened at the top of the loop, so the next case begins with its own
            // Edit.
            rs.CancelUpdate();
        }
    }
}

TEST_F(FieldValues, EveryTypeReadsBackInItsOwnVariantType) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
    rs.Edit();
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. It counts four escaped bytes and the six characters of " bytes". The space also matters
    // to the last escape: "b" is a hex digit and would be read as part of it.
    const QByteArray picture("\x00\x01\xff\x00 bytes", 10);
    // Only the first pair names its type; the list's element type is deduced from it and the other
    // braces convert to it.
    for (const auto &[field, text] : {std::pair{"L", "-5"},
                                      {"I", "300"},
                                      {"B", "200"},
                                      {"C", "19.9999"},
                                      {"S", "1.25"},
                                      {"D", "2.5"},
                                      {"T", "text"},
                                      {"Y", "True"},
                                      {"W", "2004-02-29 08:30:00"},
                                      {"M", "memo"}})
        rs.SetFieldValue(QLatin1String(field), QLatin1String(text));
    // Set apart from the loop because its value is a byte array and not text.
    rs.SetFieldValue(QStringLiteral("P"), COleVariant::FromBytes(picture));
    rs.Update();
    // Runs the query again after the update, so the checks below look at the stored row.
    rs.Requery();

    struct Case {
        const char *field;
        VARTYPE vt;
        const char *text;
    };
    const Case cases[] = {
        {"L", VT_I4, "-5"},      {"I", VT_I2, "300"},    {"B", VT_UI1, "200"},
        {"C", VT_CY, "19.9999"}, {"S", VT_R4, "1.25"},   {"D", VT_R8, "2.5"},
        {"T", VT_BSTR, "text"},  {"Y", VT_BOOL, "True"}, {"W", VT_DATE, "2004-02-29 08:30:00"},
        {"M", VT_BSTR, "memo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        const COleVariant value = rs.GetFieldValue(QLatin1String(c.field));
        EXPECT_EQ(value.vt, c.vt);
        EXPECT_EQ(value.ToString(), QLatin1String(c.text));
    }
    // ToCurrency gives a whole number of ten-thousandths, so 19.9999 is 199999 with no rounding
    // through a double.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("C")).ToCurrency(), 199999) << "4 decimals exactly";
    // A true VT_BOOL has all its bits set, which reads as -1 and not as 1.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Y")).ToLong(), -1);
    const COleVariant bytes = rs.GetFieldValue(QStringLiteral("P"));
    EXPECT_EQ(bytes.vt, VT_ARRAY | VT_UI1);
    // Compares length and content, so data cut at either zero byte would fail here.
    EXPECT_EQ(bytes.ToBytes(), picture);
}

TEST_F(FieldValues, ValuesStoredByPlainSqlReadInTheFieldsType) {
    // The literals are of other kinds than the fields: whole numbers for a currency, a boolean and
    // a double, and quoted text for an integer. The type must then come from the field's
    // description and not from the literal.
    m_db.Execute(QStringLiteral("UPDATE Numbers SET C = 3, Y = 1, I = '12', D = 4"), dbFailOnError);
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT C, Y, I, D FROM Numbers"));
    EXPECT_EQ(rs.GetFieldValue(0).vt, VT_CY);
    // The stored 3 is an amount, not a count of ten-thousandths, so it scales to 30000.
    EXPECT_EQ(rs.GetFieldValue(0).ToCurrency(), 30000);
    EXPECT_EQ(rs.GetFieldValue(1).vt, VT_BOOL);
    EXPECT_TRUE(rs.GetFieldValue(1).ToBool());
    EXPECT_EQ(rs.GetFieldValue(2).vt, VT_I2);
    EXPECT_EQ(rs.GetFieldValue(2).ToLong(), 12);
    EXPECT_EQ(rs.GetFieldValue(3).vt, VT_R8);
}

// 900719925474.0991 is 2^53 - 1 ten-thousandths and is kept. 900719925474.0993 is 2^53 + 1, the
// first whole number a double cannot hold, so it must be refused and not stored as a neighbour.
TEST_F(FieldValues, StoredValuesReadBackExactlyOrAreRefused) {
    struct Case {
        const char *field;
        const char *text;
        bool kept;
    };
    // Currency is stored as a double of the amount: past 2^53 ten-thousandths it no longer holds
    // every amount, and the top of the range would read back with its sign flipped.
    const Case cases[] = {
        {"C", "900719925474.0991", true},
        {"C", "-900719925474.0991", true},
        {"C", "900719925474.0993", false},
        {"C", "922337203685477.5807", false},
        {"C", "-922337203685477.5808", false},
        {"C", "18446744073709551616", false},
        {"C", "0.0001", true},
    };
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        rs.Edit();
        // Both calls are inside, so a refusal counts whether it comes when the value is set or
        // when the record is written.
        try {
            rs.SetFieldValue(QLatin1String(c.field), QLatin1String(c.text));
            rs.Update();
            // Reached only when neither call threw, so a case marked as not kept fails here.
            EXPECT_TRUE(c.kept) << "taken";
        } catch (const CDaoException &e) {
            EXPECT_FALSE(c.kept) << e.what();
            EXPECT_TRUE(e.GetDescription().startsWith(QLatin1String("Numeric field overflow."))) << e.what();
            rs.CancelUpdate();
        }
        rs.Requery();
        // After a refusal the row still holds the last kept amount: -900719925474.0991 stays
        // through the four refused cases until 0.0001 replaces it.
        if (c.kept)
            EXPECT_EQ(rs.GetFieldValue(QLatin1String(c.field)).ToString(), QLatin1String(c.text));
        else
            EXPECT_NE(rs.GetFieldValue(QLatin1String(c.field)).ToString(), QLatin1String(c.text));
    }
}

TEST_F(FieldValues, NumbersBeyondTheFieldsRangeWrittenByPlainSqlReadAsNull) {
    struct Case {
        const char *assignment;
        const char *field;
    };
    // The values lie outside what the field's type can hold: 0 to 255 for B, 16 signed bits for I,
    // 32 for L. For C the limit applies after scaling by 10000, so 9223372036854775807 is far too
    // large as an amount though it fits 64 bits itself.
    const Case cases[] = {
        {"B = 300", "B"},        {"B = -1", "B"},    {"I = 70000", "I"}, {"I = -40000.0", "I"},
        {"L = 5000000000", "L"}, {"L = 1e300", "L"}, {"C = 1e300", "C"}, {"C = 9223372036854775807", "C"},
        {"C = -1e16", "C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignment);
        m_db.Execute(QStringLiteral("UPDATE Numbers SET %1").arg(QLatin1String(c.assignment)), dbFailOnError);
        // Opened after the UPDATE, so it reads the new value. Earlier cases leave their bad
        // numbers in the other columns, which must not stop this field from being read.
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
        EXPECT_TRUE(rs.GetFieldValue(QLatin1String(c.field)).IsNull())
            << rs.GetFieldValue(QLatin1String(c.field)).ToString().toStdString();
    }
}

// Text another program stored where the field's type has no such value reads as that text: shown as
// it stands, never as an empty cell or as 0.
TEST_F(FieldValues, TextOfTheWrongTypeWrittenByPlainSqlReadsAsStored) {
    struct Case {
        const char *assignment;
        const char *field;
        const char *stored;
    };
    // "12abc" starts with a number, so a lenient conversion would give 12; the whole text has to
    // come back.
    const Case cases[] = {
        {"I = 'abc'", "I", "abc"}, {"L = '12abc'", "L", "12abc"}, {"C = 'ten'", "C", "ten"},
        {"D = 'x'", "D", "x"},     {"Y = 'maybe'", "Y", "maybe"}, {"W = 'not a date'", "W", "not a date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.assignment);
        m_db.Execute(QStringLiteral("UPDATE Numbers SET %1").arg(QLatin1String(c.assignment)), dbFailOnError);
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
        const COleVariant value = rs.GetFieldValue(QLatin1String(c.field));
        EXPECT_FALSE(value.IsNull());
        // The variant is a string although the field is not a text field, so a caller can't take
        // the type from the field's description alone.
        EXPECT_EQ(value.vt, VT_BSTR);
        EXPECT_EQ(value.ToString(), QLatin1String(c.stored));
        // Clears the wrong text, so the next case has just one such column in the row.
        m_db.Execute(QStringLiteral("UPDATE Numbers SET %1 = NULL").arg(QLatin1String(c.field)),
                     dbFailOnError);
    }
}

// A walk reads rows ahead a window at a time and makes the strings of their texts only when asked for;
// every kind of text reads as a lookup of its one row reads it, and as the edit buffer holds it.
TEST_F(FieldValues, TextsReadAheadByAWalkReadAsTheirRowReadAlone) {
    // Removes the row from SetUp, so that L runs from 1 to 300 without a duplicate 7 and a row's
    // position is L - 1.
    m_db.Execute(QStringLiteral("DELETE FROM Numbers"), dbFailOnError);
    // The remainder by 5 picks the kind of T: null, empty, ASCII, accented text or a blob whose
    // bytes spell "Abc". The remainder by 7 picks M: 5000 + i letters for 0, empty for 1, and null
    // for the rest because the CASE has no ELSE. As 5 and 7 share no factor, all pairings occur
    // within 35 rows.
    m_db.Execute(
        QStringLiteral("INSERT INTO Numbers (L, T, M) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM n WHERE i < 300) SELECT i, CASE i % 5 WHEN 0 THEN NULL "
                       "WHEN 1 THEN '' WHEN 2 THEN 'plain ' || i WHEN 3 THEN 'Z\u00fcrich \u2713 ' || i "
                       "ELSE x'416263' END, CASE WHEN i % 7 = 0 THEN printf('%.*c', 5000 + i, 'm') "
                       "WHEN i % 7 = 1 THEN '' END FROM n"),
        dbFailOnError);
    // Repeats the SQL's CASE in C++, so the two must be changed together.
    const auto expectedT = [](long i) -> QString {
        switch (i % 5) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("");
        case 2:
            return QStringLiteral("plain %1").arg(i);
        case 3:
            return QStringLiteral("Z\u00fcrich \u2713 %1").arg(i);
        default:
            return QStringLiteral("Abc");
        }
    };
    CDaoRecordset walk(&m_db);
    walk.Open(dbOpenDynaset, QStringLiteral("SELECT L, T, M FROM Numbers ORDER BY L"));
    CDaoRecordset alone(&m_db);
    alone.Open(dbOpenDynaset, QStringLiteral("SELECT L, T, M FROM Numbers ORDER BY L"));
    long rows = 0;
    for (; !walk.IsEOF(); walk.MoveNext(), ++rows) {
        const long i = long(walk.GetFieldValue(0).ToLong());
        SCOPED_TRACE(i);
        // Positions count from zero, so the row with L = 1 is at position 0.
        alone.SetAbsolutePosition(i - 1);
        const COleVariant t = walk.GetFieldValue(1);
        // Checked apart from the text because Qt compares a null QString equal to an empty one,
        // which would hide a null read as ''.
        EXPECT_EQ(t.IsNull(), i % 5 == 0);
        EXPECT_EQ(t.ToString(), expectedT(i));
        EXPECT_EQ(t, alone.GetFieldValue(1));
        const COleVariant m = walk.GetFieldValue(2);
        EXPECT_EQ(m.IsNull(), i % 7 > 1);
        // Null and empty both give size 0; the line above tells them apart. Row 7, for example,
        // must give 5007 characters.
        EXPECT_EQ(m.ToString().size(), i % 7 == 0 ? 5000 + i : 0);
        EXPECT_EQ(m, alone.GetFieldValue(2));
        if (i % 50 == 0) {
            walk.Edit();
            EXPECT_EQ(walk.GetFieldValue(1), t);
            EXPECT_EQ(walk.GetFieldValue(2), m);
            walk.CancelUpdate();
        }
    }
    // Without the count, a walk that ended early would pass, as its checks run only for the rows
    // it visits.
    EXPECT_EQ(rows, 300);
}

// Date text another program stored reads as a date in every form typing takes, blanks and digits of
// other scripts included, and as the text it is when it names no date.
TEST_F(FieldValues, DateTextWrittenByPlainSqlReadsAsTheDateItNames) {
    struct Case {
        const char *stored;
        // A nullptr means the stored text itself is expected back.
        const char *read;
        VARTYPE type;
    };
    // A missing seconds part reads as :00, and the T separator, tabs and no-break spaces are
    // accepted. The fifth text writes 2001 in Arabic-Indic digits. The last four name no date: a
    // day February lacks, hour 24, a month and day without leading zeros, and a trailing letter.
    const Case cases[] = {
        {"2001-02-03", "2001-02-03", VT_DATE},
        {"2001-02-03 04:05", "2001-02-03 04:05:00", VT_DATE},
        {" 2001-02-03T04:05:06\t", "2001-02-03 04:05:06", VT_DATE},
        {"\u00a02001-02-03\u00a0", "2001-02-03", VT_DATE},
        {"\u0662\u0660\u0660\u0661-02-03", "2001-02-03", VT_DATE},
        {"2001-02-30", nullptr, VT_BSTR},
        {"2001-02-03 24:00", nullptr, VT_BSTR},
        {"2001-2-3", nullptr, VT_BSTR},
        {"2001-02-03x", nullptr, VT_BSTR},
    };
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT W FROM Numbers"));
    for (const Case &c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        SCOPED_TRACE(c.stored);
        // The text goes straight into the SQL literal, which works because none of the cases
        // contains a quote.
        m_db.Execute(QStringLiteral("UPDATE Numbers SET W = '%1'").arg(stored), dbFailOnError);
        // The row was changed by SQL and not through this recordset, so the query has to run again
        // before the read.
        rs.Requery();
        const COleVariant value = rs.GetFieldValue(0);
        EXPECT_EQ(value.vt, c.type);
        EXPECT_EQ(value.ToString(), c.read ? QLatin1String(c.read) : stored);
    }
}

TEST_F(FieldValues, CurrencyIsComparableInSqlAndExactInMemory) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("C"), QStringLiteral("0.1"));
    rs.Update();
    // Two added rows and the edited one make the three that the query below must find.
    for (int i = 0; i < 2; ++i) {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("C"), QStringLiteral("0.1"));
        rs.Update();
    }
    CDaoRecordset sum(&m_db);
    // Both bounds are 0.1 itself, so a row matches only if the stored number equals the SQL
    // literal exactly; an amount stored as 1000 ten-thousandths would not.
    sum.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers WHERE C >= 0.1 AND C <= 0.1"));
    EXPECT_EQ(sum.GetRecordCount(), 3);
    // Adds whole ten-thousandths, three times 1000, where adding 0.1 three times as doubles would
    // not give exactly 0.3.
    std::int64_t total = 0;
    for (; !sum.IsEOF(); sum.MoveNext())
        total += sum.GetFieldValue(QStringLiteral("C")).ToCurrency();
    EXPECT_EQ(total, 3000);
}

TEST_F(FieldValues, OtherVariantsConvertToTheFieldType) {
    struct Case {
        const char *field;
        COleVariant value;
        const char *stored; // nullptr: refused with code
        long code = 0;
    };
    // Numbers round as text does: 2.5 becomes 2, the currency 123456 is 12.3456 and becomes 12,
    // and 1.23456 keeps four decimals as 1.2346. 3e10 exceeds a 32-bit long. A number is no date
    // and bytes are no number, so those are refused and not reinterpreted.
    const Case cases[] = {
        {"L", COleVariant::FromDouble(2.5), "2"},
        {"L", COleVariant::FromCurrency(123456), "12"},
        {"L", COleVariant::FromDouble(3e10), nullptr, daoErrConversion},
        {"C", COleVariant::FromDouble(1.23456), "1.2346"},
        {"T", COleVariant::FromLong(42), "42"},
        {"Y", COleVariant::FromLong(5), "True"},
        {"W", COleVariant::FromLong(5), nullptr, daoErrConversion},
        {"L", COleVariant::FromBytes("ab"), nullptr, daoErrConversion},
    };
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Numbers"));
    // One edit serves all the cases and is never stored, so a refused value must also leave the
    // edit open for the case after it.
    rs.Edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field + std::string(" <- ") + c.value.ToString().toStdString());
        if (c.stored) {
            rs.SetFieldValue(QLatin1String(c.field), c.value);
            EXPECT_EQ(rs.GetFieldValue(QLatin1String(c.field)).ToString(), QLatin1String(c.stored));
        } else {
            EXPECT_TRUE(ThrowsDaoError([&] { rs.SetFieldValue(QLatin1String(c.field), c.value); }, c.code));
        }
    }
}

// Kept apart from FieldValues because these tests open the Products database and need no Numbers
// table.
class FieldDescriptions : public DaoFixture {};

TEST_F(FieldDescriptions, RecordsetReportsNameSourceAndCatalogueProperties) {
    CDaoDatabase db;
    OpenProducts(db);
    CDaoFieldInfo hyperlink = Field(QStringLiteral("Site"), dbMemo, 0, dbHyperlinkField);
    MakeTable(db, QStringLiteral("Kinds"),
              {Field(QStringLiteral("Y"), dbBoolean), Field(QStringLiteral("B"), dbByte),
               Field(QStringLiteral("I"), dbInteger), Field(QStringLiteral("L"), dbLong),
               Field(QStringLiteral("C"), dbCurrency), Field(QStringLiteral("S"), dbSingle),
               Field(QStringLiteral("D"), dbDouble), Field(QStringLiteral("W"), dbDate),
               Field(QStringLiteral("T"), dbText, 25), Field(QStringLiteral("M"), dbMemo),
               Field(QStringLiteral("P"), dbLongBinary), hyperlink});
    // The attributes are the DAO flags added together: 0x20 for updatable with 1 for a fixed or 2
    // for a variable size, giving 0x21 and 0x22. The hyperlink memo adds 0x8000, so it differs
    // from the plain memo only in that bit.
    struct Case {
        short type;
        long size;
        long attributes;
    };
    // In the order of the columns of Kinds, since the loop below pairs them by index.
    const Case kinds[] = {{dbBoolean, 1, 0x21}, {dbByte, 1, 0x21},       {dbInteger, 2, 0x21},
                          {dbLong, 4, 0x21},    {dbCurrency, 8, 0x21},   {dbSingle, 4, 0x21},
                          {dbDouble, 8, 0x21},  {dbDate, 8, 0x21},       {dbText, 25, 0x22},
                          {dbMemo, 0, 0x22},    {dbLongBinary, 0, 0x22}, {dbMemo, 0, 0x8022}};
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Kinds"));
    // Stops the test on a wrong count, because the loop uses the index for both the fields and
    // this array.
    ASSERT_EQ(rs.GetFieldCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        EXPECT_EQ(info.m_nType, kinds[i].type);
        EXPECT_EQ(info.m_lSize, kinds[i].size);
        EXPECT_EQ(info.m_lAttributes, kinds[i].attributes);
        // Ordinal positions count from 1, while field indexes count from 0.
        EXPECT_EQ(info.m_nOrdinalPosition, i + 1);
    }

    CDaoRecordset aliased(&db);
    aliased.Open(dbOpenDynaset,
                 QStringLiteral("SELECT p.ProductName AS Title, ProdID, Category FROM Products AS p"));
    CDaoFieldInfo title;
    aliased.GetFieldInfo(0, title, AFX_DAO_ALL_INFO);
    // The name is the query's alias, while the source names lead back to the table, as Products
    // and not as its alias p.
    EXPECT_EQ(title.m_strName, QStringLiteral("Title"));
    EXPECT_EQ(title.m_strSourceField, QStringLiteral("ProductName"));
    EXPECT_EQ(title.m_strSourceTable, QStringLiteral("Products"));
    EXPECT_TRUE(title.m_bRequired);
    EXPECT_FALSE(title.m_bAllowZeroLength);
    // The position is the one in the table, not in the query: ProductName is selected first but is
    // the second column of Products.
    EXPECT_EQ(title.m_nOrdinalPosition, 2);
    CDaoFieldInfo key;
    // Spelled in lower case on purpose: the column is selected as ProdID, so the lookup must
    // ignore case.
    aliased.GetFieldInfo(QStringLiteral("prodid"), key, AFX_DAO_ALL_INFO);
    // Masked to two flags, both of which must be set; other attributes of the key are left open.
    EXPECT_EQ(key.m_lAttributes & (dbFixedField | dbAutoIncrField), dbFixedField | dbAutoIncrField);
    CDaoFieldInfo category;
    aliased.GetFieldInfo(2, category, AFX_DAO_ALL_INFO);
    // The default is held as an expression, so the quotes around the text are part of it.
    EXPECT_EQ(category.m_strDefaultValue, QStringLiteral("\"Food\""));
    EXPECT_EQ(category.m_strValidationRule, QStringLiteral("In (\"Food\", \"Drink\")"));
    EXPECT_EQ(category.m_strValidationText, QStringLiteral("Category must be Food or Drink."));
    // A new structure, so that the empty strings expected below can't be confused with values from
    // the full read above.
    CDaoFieldInfo primaryOnly;
    aliased.GetFieldInfo(2, primaryOnly, AFX_DAO_PRIMARY_INFO);
    EXPECT_TRUE(primaryOnly.m_strDefaultValue.isEmpty()) << "only the full information holds the default";
    EXPECT_TRUE(primaryOnly.m_strSourceField.isEmpty());
    // The query has three columns, so index 3 is the first one past the end; an unknown name must
    // give the same error.
    EXPECT_TRUE(ThrowsDaoError([&] { aliased.GetFieldInfo(3, primaryOnly); }, daoErrNotInCollection));
    EXPECT_TRUE(ThrowsDaoError([&] { aliased.GetFieldInfo(QStringLiteral("Nope"), primaryOnly); },
                               daoErrNotInCollection));
}

} // namespace
