# The Qt and standard headers nearly every source of the program includes, compiled once
# into a precompiled header of core and reused by every library, the program, the tests and
# the benchmarks (they all link core, so they are compiled with its Qt definitions). Only
# headers that never change with the program's own sources belong here: a change of a
# project header must not rebuild the precompiled header.
set(ogris_common_headers
  <QString> <QStringList> <QList> <QVector> <QHash> <QSet> <QMap> <QVariant> <QByteArray>
  <QDate> <QDateTime> <QObject> <QPointer> <QFile> <QDir> <QFileInfo>
  <QWidget> <QDialog> <QPushButton> <QLabel> <QLineEdit> <QPlainTextEdit> <QComboBox>
  <QCheckBox> <QRadioButton> <QButtonGroup> <QGroupBox> <QVBoxLayout> <QHBoxLayout>
  <QFormLayout> <QGridLayout> <QTableView> <QHeaderView> <QAbstractTableModel>
  <QProgressBar> <QPainter>
  <algorithm> <functional> <memory> <optional> <vector> <map> <tuple>)


# Every library and executable declared under <dir> and its subfolders.
function(ogris_targets_under dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    ogris_targets_under(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Called once every target is declared: each compiled target but core reuses core's header.
# Every one of them links core (the rooms, the shell, the program, the test kit and every
# test and benchmark), so each is compiled with the definitions the header was made with.
function(ogris_use_common_headers)
  target_precompile_headers(core PRIVATE ${ogris_common_headers})
  ogris_targets_under(${PROJECT_SOURCE_DIR} _all)
  foreach(_t ${_all})
    get_target_property(_type ${_t} TYPE)
    if(NOT _t STREQUAL "core" AND (_type STREQUAL "STATIC_LIBRARY" OR _type STREQUAL "EXECUTABLE"))
      target_precompile_headers(${_t} REUSE_FROM core)
    endif()
  endforeach()
endfunction()
