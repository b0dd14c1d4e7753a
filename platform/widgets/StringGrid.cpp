/*
 * Shows a string grid through a QTableView. StringGridModel holds the cells column-major and hands
 * only the body to the view, while a fixed first row and a fixed first column show through the
 * horizontal and vertical headers. The grid keeps its own column widths and applies them again in
 * Layout after each change to counts, fixed lines or defaults. Public row and column numbers count
 * the fixed lines and model indexes do not, so each conversion adds or subtracts fixedRows and
 * fixedCols. Mouse, wheel and key input is narrowed to moving the current cell, which is reported
 * through Click and the key and wheel signals.
 */
#include "platform/widgets/StringGrid.h"

#include "platform/widgets/PopupMenu.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace widgets {

namespace {

// A cell's text as a Windows grid draws it: two pixels from the cell's left edge and cut
// at its right edge, never shortened with an ellipsis, so a date in a column sized for it
// shows whole.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The item is drawn with empty text first, so the style paints background, selection and focus
    // without eliding anything. The saved text is then drawn by hand in the colour the style would
    // use.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        // Disabled takes precedence: a disabled cell in an active window gets the Disabled group,
        // and an enabled cell in an unfocused window gets Inactive.
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        const QPalette::ColorRole role =
            (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        // Clipping to the cell cuts a long text at the right edge, so it never runs into the next
        // column.
        painter->setClipRect(cell.rect);
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, role));
        painter->drawText(cell.rect.adjusted(2, 0, 0, 0), int(cell.displayAlignment) | Qt::TextSingleLine,
                          text);
        painter->restore();
    }
};

} // namespace

// Every cell of the grid, fixed ones included; the view shows the body, the headers
// the fixed row and column.
class StringGridModel : public QAbstractTableModel
{
public:
    explicit StringGridModel(StringGrid* grid) : QAbstractTableModel(grid), grid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Only the body is counted. With 5 rows and one fixed row, the view sees 4; qMax keeps the
        // count at zero if the fixed rows outnumber the rows.
        return parent.isValid() ? 0 : qMax(0, rows - grid->FixedRows());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : qMax(0, cols - grid->FixedCols());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Model index (0,0) is grid cell (FixedCols, FixedRows), so the offsets are added back
        // before reading.
        if (role == Qt::DisplayRole)
            return Cell(index.column() + grid->FixedCols(), index.row() + grid->FixedRows());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        // Header labels come from grid row 0 or column 0, and are empty when that line is not
        // fixed.
        if (orientation == Qt::Horizontal)
            return grid->FixedRows() ? Cell(section + grid->FixedCols(), 0) : QString();
        return grid->FixedCols() ? Cell(0, section + grid->FixedRows()) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QString Cell(int col, int row) const
    {
        // Coordinates out of range read as an empty string; SetCell ignores them the same way.
        if (col < 0 || row < 0 || col >= cols || row >= rows)
            return QString();
        return cells[size_t(col)][size_t(row)];
    }
    void SetCell(int col, int row, const QString& text)
    {
        if (col < 0 || row < 0 || col >= cols || row >= rows)
            return;
        cells[size_t(col)][size_t(row)] = text;
        // Converting to view coordinates decides what to notify: a fixed-row cell updates its
        // column header, a fixed-column cell its row header, and a body cell its index. The corner
        // cell, with both negative, has nothing in the view to notify.
        const int vr = row - grid->FixedRows();
        const int vc = col - grid->FixedCols();
        if (vr < 0 && vc >= 0)
            emit headerDataChanged(Qt::Horizontal, vc, vc);
        else if (vc < 0 && vr >= 0)
            emit headerDataChanged(Qt::Vertical, vr, vr);
        else if (vr >= 0 && vc >= 0)
            emit dataChanged(index(vr, vc), index(vr, vc));
    }
    void Resize(int newCols, int newRows)
    {
        // A full reset, since both dimensions may change. Each column vector is resized too, so
        // cells stays [col][row] and existing text is kept where it still fits.
        beginResetModel();
        cols = qMax(0, newCols);
        rows = qMax(0, newRows);
        cells.resize(size_t(cols));
        for (auto& column : cells)
            column.resize(size_t(rows));
        endResetModel();
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    // These start at 5 by 5, matching the cells initializer below and the five widths the grid's
    // constructor sets.
    int cols = 5;
    int rows = 5;

private:
    StringGrid* grid;
    std::vector<std::vector<QString>> cells = std::vector<std::vector<QString>>(5, std::vector<QString>(5));
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), cells(new StringGridModel(this))
{
    setModel(cells);
    setItemDelegate(new GridCellDelegate(this));
    // The operator cannot edit cells; text changes only through SetCell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // Double clicks on the fixed row reach eventFilter through the header's viewport.
    horizontalHeader()->viewport()->installEventFilter(this);
    setTabKeyNavigation(false);
    widths.assign(5, defaultColWidth);
    // Sets fixed column sizing, single selection and per-cell selection before the first Layout.
    setOptions(0);
    Layout();
}

QString StringGrid::Cell(int col, int row) const
{
    return cells->Cell(col, row);
}

void StringGrid::SetCell(int col, int row, const QString& text)
{
    cells->SetCell(col, row, text);
}

int StringGrid::ColWidth(int col) const
{
    // A fixed column has no section of its own; its width is the width of the vertical header that
    // shows it.
    if (col < 0 || col >= ColCount())
        return 0;
    if (col < fixedCols)
        return verticalHeader()->width();
    return horizontalHeader()->sectionSize(col - fixedCols);
}

void StringGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    // The width is stored as well, so the next Layout applies it again.
    widths[size_t(col)] = width;
    if (col < fixedCols)
        verticalHeader()->setFixedWidth(width);
    else
        horizontalHeader()->resizeSection(col - fixedCols, width);
}

// Example: a text 40 pixels wide needs 43 with grid lines shown and 42 without.
int StringGrid::ColWidthToShow(const QString& text) const
{
    // The cell's text starts two pixels in; the grid line takes the column's last pixel.
    return 2 + fontMetrics().horizontalAdvance(text) + (showGrid() ? 1 : 0);
}

int StringGrid::ColCount() const
{
    return cells->cols;
}

int StringGrid::RowCount() const
{
    return cells->rows;
}

void StringGrid::setColCount(int count)
{
    // The current cell is captured first because the model reset drops it. The widths are read
    // from the headers so that sizes dragged by the operator survive.
    const int row = Row(), col = Col();
    // Keep the widths the program or the operator gave.
    for (int c = 0; c < ColCount(); ++c)
        widths[size_t(c)] = ColWidth(c);
    // New columns take defaultColWidth; shrinking discards the widths of removed columns.
    widths.resize(size_t(qMax(0, count)), defaultColWidth);
    cells->Resize(count, RowCount());
    Layout();
    SetRow(row);
    SetCol(col);
}

void StringGrid::setRowCount(int count)
{
    const int row = Row(), col = Col();
    for (int c = 0; c < ColCount(); ++c)
        widths[size_t(c)] = ColWidth(c);
    cells->Resize(ColCount(), count);
    Layout();
    SetCol(col);
    // The old row is clamped to the new last row, and SetRow clamps it again against the body.
    // With count 0, no cell is made current.
    SetRow(qMin(row, count - 1));
}

void StringGrid::setFixedRows(int count)
{
    // At most one fixed line is supported, so 3 becomes 1. The reset makes the view ask again for
    // counts, which depend on fixedRows.
    fixedRows = qBound(0, count, 1);
    cells->Reset();
    Layout();
}

void StringGrid::setFixedCols(int count)
{
    fixedCols = qBound(0, count, 1);
    cells->Reset();
    Layout();
}

void StringGrid::setDefaultColWidth(int width)
{
    defaultColWidth = width;
    // This overwrites every column's width, including widths set with SetColWidth or dragged by
    // the operator.
    std::fill(widths.begin(), widths.end(), width);
    Layout();
}

void StringGrid::setDefaultRowHeight(int height)
{
    defaultRowHeight = height;
    Layout();
}

void StringGrid::setOptions(int value)
{
    options = value;
    // Each option flag maps to one view setting; columns can be dragged in the header only with
    // goColSizing.
    horizontalHeader()->setSectionResizeMode((options & goColSizing) ? QHeaderView::Interactive
                                                                     : QHeaderView::Fixed);
    setSelectionMode((options & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                               : QAbstractItemView::SingleSelection);
    setSelectionBehavior((options & goRowSelect) ? QAbstractItemView::SelectRows
                                                 : QAbstractItemView::SelectItems);
    setTabKeyNavigation(options & goTabs);
}

void StringGrid::Layout()
{
    // The headers stand for the fixed row and column, so each is shown only when its fixed line
    // exists.
    horizontalHeader()->setVisible(fixedRows > 0);
    verticalHeader()->setVisible(fixedCols > 0);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    // The fixed row is as tall as a body row.
    horizontalHeader()->setFixedHeight(defaultRowHeight);
    for (int c = 0; c < ColCount(); ++c)
        SetColWidth(c, widths[size_t(c)]);
    EnsureCurrent();
}

void StringGrid::EnsureCurrent()
{
    // A non-empty body gets its top-left cell as the current cell, so Row and Col have a cell to
    // report.
    if (!currentIndex().isValid() && cells->rowCount() > 0 && cells->columnCount() > 0)
        setCurrentIndex(cells->index(0, 0));
}

int StringGrid::Row() const
{
    const QModelIndex current = currentIndex();
    // With no current cell, the first body row is reported.
    return current.isValid() ? current.row() + fixedRows : fixedRows;
}

int StringGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + fixedCols : fixedCols;
}

void StringGrid::SetRow(int row)
{
    // Example: one fixed row and 4 body rows. SetRow(10) gives r = qBound(0, 9, 3) = 3, which is
    // grid row 4, and the current column is kept.
    const int r = qBound(0, row - fixedRows, cells->rowCount() - 1);
    const int c = qBound(0, Col() - fixedCols, cells->columnCount() - 1);
    if (cells->rowCount() > 0 && cells->columnCount() > 0)
        setCurrentIndex(cells->index(r, c));
}

void StringGrid::SetCol(int col)
{
    const int r = qBound(0, Row() - fixedRows, cells->rowCount() - 1);
    const int c = qBound(0, col - fixedCols, cells->columnCount() - 1);
    if (cells->rowCount() > 0 && cells->columnCount() > 0)
        setCurrentIndex(cells->index(r, c));
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are accepted and dropped, so they never move the current cell or the
    // selection.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // Click follows every left press, even one that leaves the current cell where it was.
    emit Click();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging extends a selection only when ranges can be selected; otherwise mouse moves are
    // dropped.
    if (options & goRangeSelect)
        QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicks never reach QTableView, so they neither edit nor select. Only the left button
    // raises DblClick.
    if (event->button() == Qt::LeftButton)
        emit DblClick();
    event->accept();
}

void StringGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Deltas accumulate so partial notches add up, and each 120 units make one step. Example: two
    // events of -60 give one step down and leave 0.
    wheelDelta += event->angleDelta().y();
    while (wheelDelta >= 120 || wheelDelta <= -120) {
        const bool down = wheelDelta < 0;
        wheelDelta += down ? 120 : -120;
        bool handled = false;
        if (down)
            emit MouseWheelDown(handled);
        else
            emit MouseWheelUp(handled);
        // When a listener sets handled, the grid moves no row for that step.
        if (handled)
            continue;
        const int before = Row();
        // The row is clamped to the body, so the wheel never lands on a fixed row or past the last
        // one.
        const int target = qBound(fixedRows, before + (down ? 1 : -1), RowCount() - 1);
        if (target != before) {
            SetRow(target);
            emit Click();
        }
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    int key = VirtualKey(*event);
    emit KeyDown(key, event->modifiers());
    // A zero key after KeyDown ends handling with the event accepted: nothing moves and nothing
    // reaches the window.
    if (key == 0) {
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableView::keyPressEvent(event);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab moves between cells only with goTabs; otherwise the event is ignored and left to the
        // parent.
        if (options & goTabs)
            QTableView::keyPressEvent(event);
        else
            event->ignore();
        break;
    default:
        event->ignore(); // no typing into the grid; Enter and Esc go to the window
        break;
    }
    // Click reports any move of the current cell, whether by arrows, paging or Tab.
    if (currentIndex() != before)
        emit Click();
}

void StringGrid::keyReleaseEvent(QKeyEvent* event)
{
    int key = VirtualKey(*event);
    emit KeyUp(key, event->modifiers());
    // Releases are always accepted, after KeyUp.
    event->accept();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    ContextPopupOf(this, popupMenu, event);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the fixed row is a double click of the grid.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        emit DblClick();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace widgets
