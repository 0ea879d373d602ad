# Seeds of the fuzz targets, taken from the generated content and the runner's
# own scripts: cmake -DDATA=<data> -DSRC=<source root> -DOUT=<corpus> -P make_corpus.cmake
file(REMOVE_RECURSE ${OUT})

# The `count` smallest files of a list.
function(smallest out_var count)
  set(sized "")
  foreach(f IN LISTS ARGN)
    file(SIZE ${f} s)
    string(LENGTH "${s}" l)
    math(EXPR pad "12 - ${l}")
    string(REPEAT "0" ${pad} zeros)
    list(APPEND sized "${zeros}${s}|${f}")
  endforeach()
  list(SORT sized)
  list(SUBLIST sized 0 ${count} sized)
  set(files "")
  foreach(e IN LISTS sized)
    string(REGEX REPLACE "^[0-9]+\\|" "" f "${e}")
    list(APPEND files ${f})
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(seed target)
  file(MAKE_DIRECTORY ${OUT}/${target})
  foreach(f IN LISTS ARGN)
    get_filename_component(name ${f} NAME)
    string(MD5 h "${f}")
    string(SUBSTRING ${h} 0 8 h)
    file(COPY_FILE ${f} ${OUT}/${target}/${h}-${name})
  endforeach()
endfunction()

file(GLOB_RECURSE class_files ${DATA}/game/*.dat)
list(FILTER class_files EXCLUDE REGEX "/interface/")
smallest(class_seeds 12 ${class_files})
seed(class_file ${class_seeds})

file(GLOB scenarios ${DATA}/scenarios/*.dat)
seed(scenario_header ${scenarios})
seed(scenario_commands ${scenarios})

file(GLOB_RECURSE bmps ${DATA}/*.bmp)
smallest(bmp_seeds 40 ${bmps})
seed(bmp ${bmp_seeds})

file(GLOB_RECURSE jpegs ${DATA}/*.jpg)
smallest(jpeg_seeds 3 ${jpegs})
seed(jpeg ${jpeg_seeds})

file(GLOB_RECURSE wavs ${DATA}/*.wav)
smallest(wav_seeds 4 ${wavs})
seed(wav ${wav_seeds})

file(GLOB_RECURSE texts ${DATA}/texts/*.txt ${DATA}/game/interface/*.txt)
list(GET class_seeds 0 one_class)
seed(text ${texts} ${one_class} ${scenarios})
seed(quotes ${DATA}/texts/quotes.txt)

file(GLOB scripts ${SRC}/docs/examples/*.k2s ${SRC}/tests/pinned/*.k2s)
seed(script ${scripts})

# The player's files, after the byte that chooses which: 0 profile, 1 last
# login, 2 settings, 3 stored prestige, 4 interim prestige, 5 statistics.
file(MAKE_DIRECTORY ${OUT}/user_files)
file(WRITE ${OUT}/user_files/profile "0Kestrel\n1407\n1520\n1633\n")
file(WRITE ${OUT}/user_files/profile-hash "0Kestrel\n$y$0123456789abcdef$0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n")
file(WRITE ${OUT}/user_files/last "1Kestrel\n1\n")
file(WRITE ${OUT}/user_files/settings "23\n2\n")
file(WRITE ${OUT}/user_files/prestige "31500\n11983229\n0\n0\n")
file(WRITE ${OUT}/user_files/interim "41500\n11983229\n300\n2480429\n")
file(WRITE ${OUT}/user_files/stats "5150\n2\n90\n3\n40\n1\n200\n2\n4\n1\n0\n12\n3\n")
