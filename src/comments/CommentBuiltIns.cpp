// The built-in sentences. Their order within a category is the order
// composition picks from, and a sentence's text is its identity (a class hides
// a built-in by its key), so rewording one shows it again where it was hidden.
#include "comments/CommentBank.h"

namespace {

// One row of the tables below; its category comes from the append() call it is listed under.
struct Sentence {
    // The traits the wording presumes about the student, such as good homework or falling marks.
    // An empty set is for wording that is tied to none of them.
    CommentTagSet tags;
    // May hold the placeholders {name} and {ta}, which BankCommentComposer::fill replaces for a
    // given student. They have to be spelled exactly like this in each new sentence.
    QString text;
};

// Turns table rows into snippets, keeping their order. The key is made from category and text and
// not from the position, so moving a row within its table leaves it hidden where it was hidden.
// Two rows with the same text in one category would share a key, and hiding one would hide both.
void append(QList<CommentSnippet>& list, CommentCategory category, const QList<Sentence>& sentences)
{
    for (const Sentence& sentence : sentences) {
        // storedCode gives the category id, "study" for Study, which is what grouped() joins on
        // and what own sentences in that category store. The closing true sends deleteSnippet()
        // down the hiding path.
        list.append(CommentSnippet{CommentBank::builtinKey(category, sentence.text), storedCode(category),
                                   sentence.tags, sentence.text, true});
    }
}

// Builds the whole list, one append() per category. The using-declaration lets the tables name
// tags without their enum prefix, which keeps the rows readable.
QList<CommentSnippet> makeBuiltIns()
{
    using enum CommentTag;
    QList<CommentSnippet> list;
    // Eight of the ten openings carry no tags, so there is a choice for students about whom
    // nothing particular is known. The other two presume excellent or weak marks.
    append(
        list, CommentCategory::Opening,
        {
            {{}, QStringLiteral("{name}是一个阳光开朗的孩子，待人真诚，班里总能听到{ta}的笑声。")},
            {{}, QStringLiteral("{name}为人朴实，做事认真负责，是老师放心的好帮手。")},
            {{}, QStringLiteral("{name}性格活泼，思维敏捷，对新鲜事物总是充满好奇。")},
            {{}, QStringLiteral("{name}文静懂事，做事细致，同学和老师都愿意与{ta}相处。")},
            {{}, QStringLiteral("{name}待人有礼，懂得体谅别人，在班里人缘很好。")},
            {{}, QStringLiteral("{name}是个有主见的孩子，遇事愿意自己想办法，不轻易依赖别人。")},
            {{}, QStringLiteral("这学期的{name}成熟了不少，说话做事越来越有分寸。")},
            {{}, QStringLiteral("{name}踏实稳重，话虽不多，但交给{ta}的事总能认真做完。")},
            {{AcademicExcellent}, QStringLiteral("{name}勤奋好学，成绩一直名列前茅，是同学们学习的好榜样。")},
            {{AcademicWeak},
             QStringLiteral("{name}心地善良，只是学习上暂时落后，老师一直相信{ta}能赶上来。")},
        });
    // Every sentence here is tagged, since each one makes a statement about marks. The levels
    // excellent, good, average and weak have three sentences each and the unknown level two; the
    // last two speak of the trend instead of the level. A new row without tags would be the first
    // here to claim something about marks without saying for whom it holds.
    append(
        list, CommentCategory::Study,
        {
            {{AcademicExcellent}, QStringLiteral("学习主动，基础扎实，各科成绩都稳定保持在优秀水平。")},
            {{AcademicExcellent}, QStringLiteral("{name}思维清晰，善于举一反三，难题面前也不轻易退缩。")},
            {{AcademicExcellent}, QStringLiteral("学习上{ta}自觉性很强，能合理安排时间，成绩稳居班级前列。")},
            {{AcademicGood},
             QStringLiteral("{name}学习态度端正，成绩良好，若能在细节上再用心，会更上一层楼。")},
            {{AcademicGood},
             QStringLiteral("{ta}的各科成绩比较均衡，再多一些钻研精神，就能迈入优秀的行列。")},
            {{AcademicGood}, QStringLiteral("{name}基础不错，听课效率较高，只要保持专注，进步空间还很大。")},
            {{AcademicAverage},
             QStringLiteral("{name}的成绩处在中等水平，有些知识点掌握得还不够牢，需要多复习巩固。")},
            {{AcademicAverage}, QStringLiteral("学习上{ta}肯花时间，但方法还要改进，建议多总结、多归纳。")},
            {{AcademicAverage},
             QStringLiteral("{name}的成绩还有较大提升空间，只要把基础题做扎实，分数自然会上来。")},
            {{AcademicWeak},
             QStringLiteral(
                 "{name}目前学习上还有不小困难，但{ta}并没有放弃，老师希望{ta}从最基础的内容一点点补起。")},
            {{AcademicWeak},
             QStringLiteral("{name}在学习上还需要下更大的功夫，课后要及时复习当天所学的内容。")},
            {{AcademicWeak},
             QStringLiteral("学习上{ta}暂时有些吃力，遇到不懂的地方一定要及时问老师和同学。")},
            {{AcademicUnknown},
             QStringLiteral("这学期{name}的学习情况老师还在了解中，希望{ta}继续保持认真的态度。")},
            {{AcademicUnknown},
             QStringLiteral("{name}对学习有自己的想法，希望{ta}多展示所学，让老师看到更多成果。")},
            {{TrendUp}, QStringLiteral("近期{ta}的成绩明显上升，这是踏实努力换来的回报。")},
            {{TrendDown}, QStringLiteral("最近{name}的成绩有所下滑，需要找找原因，及时调整学习状态。")},
        });
    // One sentence for each of the four known levels, then rows for praise and discipline around
    // two that carry no tags.
    append(
        list, CommentCategory::Classroom,
        {
            {{AcademicExcellent}, QStringLiteral("课堂上{name}思维活跃，回答问题有条理，常有独到的见解。")},
            {{AcademicGood}, QStringLiteral("{ta}上课能认真听讲，积极思考，偶尔还能提出有价值的问题。")},
            {{AcademicAverage},
             QStringLiteral("上课时{name}基本能跟上进度，如果能更主动地举手发言就更好了。")},
            {{AcademicWeak},
             QStringLiteral("{ta}有时会走神，建议把注意力集中在老师讲解的关键步骤上，有疑问马上问。")},
            {{Praise}, QStringLiteral("{name}在课堂上积极发言，常常带动周围同学一起思考。")},
            {{}, QStringLiteral("课堂上坐姿端正，笔记记得工整清楚，听讲效率较高。")},
            {{}, QStringLiteral("{name}小组合作时能认真倾听他人意见，也敢于表达自己的想法。")},
            {{Discipline}, QStringLiteral("{name}课上偶尔管不住自己，和同学说小话，希望能多一份自律。")},
        });
    // The third row has two tags because its wording speaks of both careful homework and a high
    // rate of correct answers. The last row has none, although it too describes good habits.
    append(list, CommentCategory::Homework,
           {
               {{HomeworkGood}, QStringLiteral("{name}的作业书写工整，总能按时完成，很少出现马虎的错误。")},
               {{HomeworkGood}, QStringLiteral("{ta}对待作业认真细致，订正及时，老师批改时常常眼前一亮。")},
               {{HomeworkGood, AcademicExcellent},
                QStringLiteral("{ta}的作业正确率高，还能主动整理错题，这种习惯会让{ta}长期受益。")},
               {{HomeworkNeed},
                QStringLiteral("{name}的作业有时拖拉，偶尔还会漏交，需要养成按时完成的好习惯。")},
               {{HomeworkNeed}, QStringLiteral("作业中的错题{ta}要及时订正，不能只抄答案而不问原因。")},
               {{HomeworkNeed},
                QStringLiteral("{ta}做作业时不够专心，字迹也有些潦草，需要放慢速度、认真书写。")},
               {{}, QStringLiteral("能够合理安排作业时间，做完后还会自己认真检查一遍。")},
           });
    // Praise, untagged, discipline and mixed behaviour have two rows each. The mixed rows mention
    // strong points and faults together, so they suit neither a purely praising nor a purely
    // critical text.
    append(
        list, CommentCategory::Conduct,
        {
            {{Praise}, QStringLiteral("{name}遵守纪律，行为规范，多次受到老师的表扬。")},
            {{Praise}, QStringLiteral("{ta}集体荣誉感强，积极参加班级活动，是同学们信赖的伙伴。")},
            {{}, QStringLiteral("能自觉遵守校规班纪，课间活动文明有序，从不让老师操心。")},
            {{}, QStringLiteral("{ta}尊敬师长，团结同学，与大家相处融洽，很少与人争执。")},
            {{Discipline}, QStringLiteral("{name}有时自我约束不够，课间追跑打闹，需要增强安全和纪律意识。")},
            {{Discipline},
             QStringLiteral("{name}有时情绪来得快，容易和同学发生小摩擦，希望{ta}学会先冷静、再沟通。")},
            {{MixedBehavior}, QStringLiteral("{name}有不少闪光点，也有需要改正的小毛病，希望{ta}扬长避短。")},
            {{MixedBehavior}, QStringLiteral("{name}的表现时好时坏，表扬和提醒都有，关键在于保持稳定。")},
        });
    // All five rows are tagged, two for good attendance and three for problems with it, as each
    // states something about the student's record.
    append(
        list, CommentCategory::Attendance,
        {
            {{AttendanceGood}, QStringLiteral("出勤情况良好，很少无故请假，作息比较规律。")},
            {{AttendanceGood}, QStringLiteral("{name}每天按时到校，从不迟到早退，时间观念很强。")},
            {{AttendanceIssue}, QStringLiteral("本学期{name}的出勤情况不太理想，迟到和缺勤次数偏多。")},
            {{AttendanceIssue}, QStringLiteral("按时到校是学习的基础，希望{name}调整作息，减少迟到和请假。")},
            {{AttendanceIssue}, QStringLiteral("近期缺勤较多，落下的课程需要尽快补上，请家长多加督促。")},
        });
    // The row for a stable trend is also tagged with good marks: it says the foundation is firm
    // and suggests a higher goal, which would not fit a student whose marks are steadily low.
    append(
        list, CommentCategory::Progress,
        {
            {{TrendUp}, QStringLiteral("看到{name}的成绩稳步提高，老师由衷地感到高兴。")},
            {{TrendUp}, QStringLiteral("这段时间{name}的进步有目共睹，说明努力一定会有回报。")},
            {{BehaviorProgress}, QStringLiteral("{name}在行为习惯上进步明显，老师和同学都看在眼里。")},
            {{TrendStable, AcademicGood},
             QStringLiteral("{name}成绩保持平稳，说明基础打得比较牢，下一步可以给自己定一个更高的小目标。")},
            {{TrendDown}, QStringLiteral("成绩的起伏很正常，重要的是{name}要及时找出问题，稳住心态。")},
            {{}, QStringLiteral("每一次小小的进步都值得肯定，坚持下去就会看到更大的变化。")},
            {{AcademicWeak}, QStringLiteral("只要{ta}每天进步一点点，积少成多，成绩一定会有起色。")},
        });
    // These describe character, which marks and attendance do not show, so five of the six have no
    // tags. The one tagged with praise says that the student was praised by teachers.
    append(list, CommentCategory::Character,
           {
               {{}, QStringLiteral("{name}乐于助人，同学遇到困难时总会主动伸出援手。")},
               {{}, QStringLiteral("诚实守信，答应别人的事情一定会努力做到，值得大家信赖。")},
               {{Praise}, QStringLiteral("{name}热爱劳动，值日认真负责，多次得到老师的表扬。")},
               {{}, QStringLiteral("{name}懂得感恩，尊重每一位老师，也关心身边的同学。")},
               {{}, QStringLiteral("{ta}心胸开阔，遇到分歧能包容他人，是个懂事的孩子。")},
               {{}, QStringLiteral("{name}对集体有感情，运动会、值日、活动准备中都能看到{ta}的付出。")},
           });
    // Each tagged row names a problem and its tag says which. The last one joins weak marks and
    // overdue homework in one sentence, so it needs both tags.
    append(list, CommentCategory::Concern,
           {
               {{AcademicWeak}, QStringLiteral("{name}的基础知识还比较薄弱，需要制定切实可行的补习计划。")},
               {{HomeworkNeed},
                QStringLiteral("作业质量是当前需要重视的问题，请{name}每天按时、独立完成作业。")},
               {{Discipline},
                QStringLiteral("自控力是现阶段的关键课题。课堂和课间都请{name}把“停一下、想一想”变成习惯。")},
               {{AttendanceIssue},
                QStringLiteral("出勤方面还需加强，希望{name}珍惜在校时间，尽量不迟到、不缺课。")},
               {{TrendDown}, QStringLiteral("成绩下滑的苗头需要引起重视，{ta}要及时查漏补缺。")},
               {{AcademicAverage},
                QStringLiteral("{name}的成绩不上不下，缺少一股冲劲，需要给自己定下明确的目标。")},
               {{}, QStringLiteral("学习和生活中都要更加细心，少一些丢三落四，多一些条理。")},
               {{AcademicWeak, HomeworkNeed},
                QStringLiteral("基础薄弱加上作业拖欠，{name}需要家校配合，先把每天的作业落实好。")},
           });
    // The two rows without tags are general good wishes. The last row refers back to reminders
    // given above it, so it makes sense only in a comment that contains some; its Notice tag
    // records that.
    append(
        list, CommentCategory::Closing,
        {
            {{AcademicExcellent}, QStringLiteral("希望{name}保持优势，不骄不躁，向更高的目标迈进。")},
            {{AcademicGood}, QStringLiteral("相信{name}只要再加一把劲，一定能取得更优异的成绩。")},
            {{AcademicAverage}, QStringLiteral("愿{ta}明确目标、持之以恒，下学期更上一层楼。")},
            {{AcademicWeak}, QStringLiteral("老师期待{name}迎难而上，一步一个脚印，把基础打牢。")},
            {{TrendUp}, QStringLiteral("愿{name}保持这股进步的势头，继续向前冲，加油！")},
            {{AttendanceIssue}, QStringLiteral("希望{ta}新学期按时到校，以饱满的精神对待每一堂课。")},
            {{}, QStringLiteral("愿{name}在新的学期里继续努力，收获更多成长与快乐！")},
            {{}, QStringLiteral("老师期待在下学期看到一个更加自信、更加出色的{name}。")},
            {{AcademicUnknown}, QStringLiteral("希望{name}下学期多展示自己，让老师看到{ta}更多的闪光点。")},
            {{Notice},
             QStringLiteral(
                 "以上提醒是为了帮{name}走得更稳。看到问题不可怕，可怕的是视而不见。老师看好{ta}。")},
        });
    return list;
}

} // namespace

const QList<CommentSnippet>& CommentBank::builtIns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers may hold on to it. The language guarantees a single initialisation even
    // when first calls come from several threads.
    static const QList<CommentSnippet> list = makeBuiltIns();
    return list;
}
